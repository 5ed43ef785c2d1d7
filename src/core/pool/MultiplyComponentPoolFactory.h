#pragma once
// A pool of copies of several templates, keyed by the component type asked for: a request for T
// copies the first template that carries a T, and each type keeps its own free queue. The item
// module's prop pool hands out billboards, barrels and dumpsters this way.
#include "core/pool/IComponentPoolFactory.h"
#include "platform/scene/Component.h"

#include <deque>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Game::UI::Pool {

class MultiplyComponentPoolFactory : public Engine::Component, public IComponentPoolFactory {
public:
    MultiplyComponentPoolFactory();
    // A copy gets the scene settings, not the copies the original made.
    MultiplyComponentPoolFactory(const MultiplyComponentPoolFactory& other);
    ~MultiplyComponentPoolFactory() override;
    // Scene fields: "Prefabs" (templates, "#Name"), "Count", "Content", "PoolStorage".
    static void Describe(Engine::ComponentType<MultiplyComponentPoolFactory>& t);

    const std::vector<Engine::GameObject*>& Prefabs() const { return _prefabs; }
    void SetPrefabs(std::vector<Engine::GameObject*> prefabs) { _prefabs = std::move(prefabs); }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    void SetContent(Engine::Transform* content) { _content = content; }
    Engine::Transform* PoolStorage() const { return _poolStorage; }
    void SetPoolStorage(Engine::Transform* storage) { _poolStorage = storage; }

    Engine::Transform* Content() const override { return _content; }
    // Copies handed out now, of every type.
    int CountInstances() const override;
    int CountInstances(std::type_index type) const;
    int CountFree(std::type_index type) const;
    // Types that have a handed-out entry (the default sibling position of Get).
    int CountTypes() const { return static_cast<int>(_instances.size()); }

    // Default sibling position: the number of types handed out so far.
    Engine::Component* GetByType(const ComponentType& type) override;
    Engine::Component* GetByType(const ComponentType& type, int sublingIndex) override;
    void ReleaseAs(std::type_index key, Engine::Component* component) override;
    // Filed under the component's exact type.
    void ReleaseComponent(Engine::Component* component);
    // Every copy back into its own type's queue; parents stay as they are.
    void ReleaseAllInstances() override;
    // Takes every copy back, destroys the free ones and forgets the queues.
    void Dispose() override;

    // Warm-up: `Count` copies of the first template made and put back, unless something was taken.
    void Start() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    std::vector<Engine::GameObject*> _prefabs;
    int _count = 0;
    Engine::Transform* _content = nullptr;
    Engine::Transform* _poolStorage = nullptr;
    std::unordered_map<std::type_index, std::vector<Engine::GameObject*>> _instances;
    std::unordered_map<std::type_index, std::deque<Engine::GameObject*>> _pool;
};

} // namespace Game::UI::Pool
