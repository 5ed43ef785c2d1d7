/*
 * Keeps a handed-out list and a free queue for each requested type, both keyed by type id.
 * GetByType reuses the oldest free copy under that key or instantiates the first matching
 * template, and ReleaseAs moves the copy back under the key it is given. The entries in _instances
 * also supply the default sibling position, so when they are added and removed matters. Dispose
 * gathers the copies into the queues before destroying them.
 */
#include "core/pool/MultiplyComponentPoolFactory.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Game::UI::Pool {

MultiplyComponentPoolFactory::MultiplyComponentPoolFactory() = default;

MultiplyComponentPoolFactory::MultiplyComponentPoolFactory(const MultiplyComponentPoolFactory& other)
    : Engine::Component(other), IComponentPoolFactory(), _prefabs(other._prefabs), _count(other._count),
      _content(other._content), _poolStorage(other._poolStorage) {}

MultiplyComponentPoolFactory::~MultiplyComponentPoolFactory() = default;

void MultiplyComponentPoolFactory::Describe(Engine::ComponentType<MultiplyComponentPoolFactory>& t) {
    t.Field("Prefabs", &MultiplyComponentPoolFactory::_prefabs)
        .Field("Count", &MultiplyComponentPoolFactory::_count)
        .Field("Content", &MultiplyComponentPoolFactory::_content)
        .Field("PoolStorage", &MultiplyComponentPoolFactory::_poolStorage)
        .Optional();
}

int MultiplyComponentPoolFactory::CountInstances() const {
    int n = 0;
    for (const auto& [type, copies] : _instances) n += static_cast<int>(copies.size());
    return n;
}

// A type never asked for counts as 0 and gains no entry, which would otherwise raise CountTypes.
int MultiplyComponentPoolFactory::CountInstances(std::type_index type) const {
    auto it = _instances.find(type);
    return it == _instances.end() ? 0 : static_cast<int>(it->second.size());
}

int MultiplyComponentPoolFactory::CountFree(std::type_index type) const {
    auto it = _pool.find(type);
    return it == _pool.end() ? 0 : static_cast<int>(it->second.size());
}

// CountTypes is read before the call below can add an entry. On an empty pool the first request
// for A goes to position 0; a second for A, or a first for B, goes to 1.
Engine::Component* MultiplyComponentPoolFactory::GetByType(const ComponentType& type) {
    return GetByType(type, CountTypes());
}

Engine::Component* MultiplyComponentPoolFactory::GetByType(const ComponentType& type, int sublingIndex) {
    std::deque<Engine::GameObject*>& queue = _pool[type.id];
    // The entry made here outlives the release of its last copy, so the type stays in CountTypes
    // until ReleaseAllInstances.
    std::vector<Engine::GameObject*>& handedOut = _instances[type.id];
    bool isNew = false;
    if (queue.empty()) {
        // Template order decides: if two templates carry the type, the later one is not copied for
        // it. Null entries are skipped.
        auto prefab = std::find_if(_prefabs.begin(), _prefabs.end(),
                                   [&](Engine::GameObject* p) { return p && type.find(*p) != nullptr; });
        if (prefab == _prefabs.end()) return nullptr;
        queue.push_back(GetGameObject().GetScene().Instantiate(**prefab));
        isNew = true;
    }
    Engine::GameObject* copy = queue.front();
    queue.pop_front();
    Engine::Component* component = type.find(*copy);
    if (!component) return nullptr;
    if (isNew || (_poolStorage && _poolStorage != _content)) copy->GetTransform().SetParent(_content, false);
    handedOut.push_back(copy);
    if (!copy->ActiveSelf()) copy->SetActive(true);
    Engine::Transform& transform = copy->GetTransform();
    if (transform.SiblingIndex() != sublingIndex) transform.SetSiblingIndex(sublingIndex);
    return component;
}

// The key must be the type the copy was requested as. A copy taken as a base type is not found
// under its derived type, and the call then does nothing.
void MultiplyComponentPoolFactory::ReleaseAs(std::type_index key, Engine::Component* component) {
    if (!component) return;
    auto set = _instances.find(key);
    if (set == _instances.end()) return;
    Engine::GameObject* copy = &component->GetGameObject();
    auto it = std::find(set->second.begin(), set->second.end(), copy);
    if (it == set->second.end()) return;
    copy->SetActive(false);
    if (_poolStorage) copy->GetTransform().SetParent(_poolStorage, false);
    _pool[key].push_back(copy);
    set->second.erase(it);
}

void MultiplyComponentPoolFactory::ReleaseComponent(Engine::Component* component) {
    // typeid of the dereferenced pointer gives the dynamic type, so this suits copies that were
    // requested by their exact type.
    if (component) ReleaseAs(typeid(*component), component);
}

void MultiplyComponentPoolFactory::ReleaseAllInstances() {
    for (auto& [type, copies] : _instances) {
        std::deque<Engine::GameObject*>& queue = _pool[type];
        for (Engine::GameObject* copy : copies) {
            copy->SetActive(false);
            queue.push_back(copy);
        }
    }
    // Dropping the entries, not just their contents, brings CountTypes back to 0, so default
    // positions start over.
    _instances.clear();
}

void MultiplyComponentPoolFactory::Dispose() {
    // Copies still handed out must reach the queues first, since only queued ones are destroyed
    // below.
    ReleaseAllInstances();
    for (auto& [type, queue] : _pool)
        for (Engine::GameObject* copy : queue) copy->GetScene().Destroy(copy);
    _pool.clear();
}

void MultiplyComponentPoolFactory::Start() {
    // This tests for entries, not copies: a type requested earlier blocks the warm-up even if its
    // copies are all back.
    if (!_instances.empty()) return;
    for (int i = 0; i < _count; ++i) Get<Engine::Transform>();
    ReleaseAllInstances();
}

void MultiplyComponentPoolFactory::RemapReferences(const Engine::ReferenceMap& map) {
    // Iterating by reference lets a remapped pointer land in the vector itself.
    for (Engine::GameObject*& prefab : _prefabs) map.Remap(prefab);
    map.Remap(_content);
    map.Remap(_poolStorage);
}

} // namespace Game::UI::Pool
