#pragma once
// Maps the component type names used in layouts to C++ classes.
//   ENGINE_REGISTER_COMPONENT(MenuController)
// in the class's .cpp makes {"type": "MenuController"} buildable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Component;
class Node;

class ComponentRegistry {
public:
    using Factory = std::function<Component*(Node&)>;
    static void Register(const std::string& name, Factory factory);
    // Adds a component of the named type to the node; nullptr if unknown.
    static Component* Create(const std::string& name, Node& node);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentRegistry::Register(name, [](Node& n) -> Component* { return n.AddComponent<T>(); });
    }
};

}  // namespace engine

// Defines TypeName() and registers the class under its own name.
#define ENGINE_COMPONENT(Class) \
public:                         \
    static constexpr const char* kTypeName = #Class; \
    const char* TypeName() const override { return kTypeName; }

#define ENGINE_REGISTER_COMPONENT(Class) \
    static const ::engine::ComponentRegistrar<Class> registrar_##Class(#Class)
