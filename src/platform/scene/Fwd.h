#pragma once

namespace Engine {
class Component;
class GameObject;
class Scene;
class Transform;
class Collider;
class ReferenceMap;
class SceneValue;
template <class S>
class FieldList;
// What a component type's Describe receives: the list its scene fields go into.
template <class T>
using ComponentType = FieldList<T>;
} // namespace Engine
