#pragma once
// The one door to OpenGL: libepoxy resolves the entry points of whichever context is current, an
// OpenGL ES 3.0 one or a desktop 3.3 core one, so the renderer sticks to what both have.
#include <epoxy/gl.h>
