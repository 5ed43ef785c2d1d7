/*
 * Moves copies of one template between two lists: _pool for free ones and _instances for those
 * handed out. GetByType takes the front of _pool, instantiating only when it is empty, and a
 * release deactivates the copy and appends it to _pool again. Start and Reserve fill _pool ahead
 * of demand. Dispose is where the copies are destroyed.
 */
#include "core/pool/ComponentPoolFactory.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Game::UI::Pool {

ComponentPoolFactory::ComponentPoolFactory() = default;

ComponentPoolFactory::ComponentPoolFactory(const ComponentPoolFactory& other)
    : Engine::Component(other), IComponentPoolFactory(), _prefab(other._prefab), _count(other._count),
      _content(other._content), _poolStorage(other._poolStorage) {}

ComponentPoolFactory::~ComponentPoolFactory() = default;

void ComponentPoolFactory::Describe(Engine::ComponentType<ComponentPoolFactory>& t) {
    t.Field("Prefab", &ComponentPoolFactory::_prefab)
        .Field("Count", &ComponentPoolFactory::_count)
        .Field("Content", &ComponentPoolFactory::_content)
        .Field("PoolStorage", &ComponentPoolFactory::_poolStorage)
        .Optional();
}

// The count is read before the new copy joins _instances, so with three copies out the next one
// goes to position 3.
Engine::Component* ComponentPoolFactory::GetByType(const ComponentType& type) {
    return GetByType(type, CountInstances());
}

Engine::Component* ComponentPoolFactory::GetByType(const ComponentType& type, int sublingIndex) {
    bool isNew = false;
    if (_pool.empty()) {
        if (!_prefab) return nullptr;
        _pool.push_back(GetGameObject().GetScene().Instantiate(*_prefab));
        isNew = true;
    }
    Engine::GameObject* copy = _pool.front();
    _pool.pop_front();
    Engine::Component* component = type.find(*copy);
    if (!component) return nullptr;
    // A new copy is not under _content yet, and a reused one has left it only if a separate
    // storage parent is set. Otherwise the parent is already right.
    if (isNew || (_poolStorage && _poolStorage != _content)) copy->GetTransform().SetParent(_content, false);
    _instances.push_back(copy);
    if (!copy->ActiveSelf()) copy->SetActive(true);
    Engine::Transform& transform = copy->GetTransform();
    if (transform.SiblingIndex() != sublingIndex) transform.SetSiblingIndex(sublingIndex);
    return component;
}

// With a single template the key plays no part. The search in _instances makes a second release,
// or one of a foreign component, do nothing, so a copy cannot enter _pool twice.
void ComponentPoolFactory::ReleaseAs(std::type_index, Engine::Component* component) {
    if (!component) return;
    Engine::GameObject* copy = &component->GetGameObject();
    auto it = std::find(_instances.begin(), _instances.end(), copy);
    if (it == _instances.end()) return;
    copy->SetActive(false);
    if (_poolStorage) copy->GetTransform().SetParent(_poolStorage, false);
    _pool.push_back(copy);
    _instances.erase(it);
}

void ComponentPoolFactory::ReleaseAllInstances() {
    for (Engine::GameObject* copy : _instances) {
        copy->SetActive(false);
        if (_poolStorage) copy->GetTransform().SetParent(_poolStorage, false);
        _pool.push_back(copy);
    }
    _instances.clear();
}

void ComponentPoolFactory::Dispose() {
    // Everything must be in _pool first, as the loop below destroys only what it finds there.
    ReleaseAllInstances();
    for (Engine::GameObject* copy : _pool) copy->GetScene().Destroy(copy);
    _pool.clear();
}

void ComponentPoolFactory::Reserve(int total) {
    if (!_prefab) return;
    Engine::Scene& scene = GetGameObject().GetScene();
    // With 3 out, 2 free and a total of 10, this makes 5 copies. A total already reached makes
    // none.
    while (CountInstances() + CountFree() < total) {
        // Stored the way a released copy is, so handing it out later works the same.
        Engine::GameObject* copy = scene.Instantiate(*_prefab);
        copy->SetActive(false);
        copy->GetTransform().SetParent(_poolStorage ? _poolStorage : _content, false);
        _pool.push_back(copy);
    }
}

void ComponentPoolFactory::Start() {
    if (!_instances.empty()) return;
    // All the copies are taken before any goes back; releasing each at once would hand out the
    // same copy again and leave the pool with one.
    for (int i = 0; i < _count; ++i) Get<Engine::Transform>();
    ReleaseAllInstances();
}

void ComponentPoolFactory::RemapReferences(const Engine::ReferenceMap& map) {
    map.Remap(_prefab);
    map.Remap(_content);
    map.Remap(_poolStorage);
}

} // namespace Game::UI::Pool
