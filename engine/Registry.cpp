/*
 * Keeps one process-wide table from component names to factories, which registrars fill and Create
 * looks up.
 */
#include "engine/Registry.h"

#include <map>

#include "engine/Node.h"

namespace engine {
namespace {
// Built on first call, so registrars running during static initialisation can use it whatever
// their order.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

// A name registered again replaces its earlier factory.
void ComponentRegistry::Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }

Component* ComponentRegistry::Create(const std::string& name, Node& node) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second(node);
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [k, v] : Table()) names.push_back(k);
    return names;
}

}  // namespace engine
