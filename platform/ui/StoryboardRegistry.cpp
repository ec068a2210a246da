/*
 * Keeps storyboard builders in two maps: one keyed by storyboard name for initial controllers, and
 * one keyed by name and scene identifier for further scenes. Each instantiate call looks up a
 * builder and hands it to build, which runs it and then runs the container's init-completed step
 * on any non-null result. The overloads without a container use the default container.
 */
#include "ui/StoryboardRegistry.h"

#include "di/Container.h"
#include "ui/ViewController.h"

namespace ui {

StoryboardRegistry& StoryboardRegistry::shared()
{
    static StoryboardRegistry registry;
    return registry;
}

void StoryboardRegistry::registerStoryboard(const std::string& name, Builder builder)
{
    // Registering the same name again replaces the earlier builder.
    builders_[name] = std::move(builder);
}

void StoryboardRegistry::registerScene(const std::string& name, const std::string& identifier, Builder builder)
{
    scenes_[{name, identifier}] = std::move(builder);
}

void StoryboardRegistry::remove(const std::string& name)
{
    builders_.erase(name);
    // Scenes are keyed by the pair (name, identifier), so matching the first element drops every
    // scene of that storyboard, even when it has no initial builder.
    std::erase_if(scenes_, [&name](const auto& scene) { return scene.first.first == name; });
}

std::vector<std::string> StoryboardRegistry::names() const
{
    std::vector<std::string> names;
    // The map is ordered by name, so the list comes out sorted.
    for (const auto& [name, builder] : builders_)
        names.push_back(name);
    return names;
}

std::shared_ptr<ViewController> StoryboardRegistry::build(const Builder& builder, di::Container& container)
{
    // An empty builder gives null instead of throwing std::bad_function_call.
    if (!builder)
        return nullptr;
    auto controller = builder();
    // When the builder returns null, the init-completed step is skipped and null is passed back.
    if (controller)
        container.runInitCompleted(*controller);
    return controller;
}

std::shared_ptr<ViewController> StoryboardRegistry::instantiateInitialViewController(const std::string& name, di::Container& container) const
{
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : build(it->second, container);
}

std::shared_ptr<ViewController> StoryboardRegistry::instantiateInitialViewController(const std::string& name) const
{
    return instantiateInitialViewController(name, di::Container::defaultContainer());
}

std::shared_ptr<ViewController> StoryboardRegistry::instantiateViewController(const std::string& name, const std::string& identifier,
                                                                              di::Container& container) const
{
    auto it = scenes_.find({name, identifier});
    return it == scenes_.end() ? nullptr : build(it->second, container);
}

std::shared_ptr<ViewController> StoryboardRegistry::instantiateViewController(const std::string& name, const std::string& identifier) const
{
    return instantiateViewController(name, identifier, di::Container::defaultContainer());
}

} // namespace ui
