#pragma once

namespace Engine {
class Component;
class GameObject;
class Scene;
class Transform;
class Collider;
class ReferenceMap;
} // namespace Engine
