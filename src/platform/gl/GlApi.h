#pragma once
// The one door to OpenGL for both builds. On the desktop libepoxy resolves the entry points of
// whichever context is current, an OpenGL ES 3.0 one or a desktop 3.3 core one; in the browser
// the calls go to WebGL 2 through emscripten's OpenGL ES 3.0 header. The renderer sticks to what
// all three have: no buffer mapping, no polygon modes, no client-side arrays.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
