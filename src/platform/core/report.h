#pragma once
// Values for the headless run report. Game components register providers by report key at
// start-up; a provider returns null when nothing in the running scene supplies its value.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace ls {

class Report {
  public:
    using Provider = std::function<nlohmann::json()>;
    /// Registers (or replaces) the provider of one report key ("kills", "outcome", ...).
    static void Provide(const std::string& key, Provider p) { Providers()[key] = std::move(p); }
    /// The current value of a key, or null when no provider has one.
    static nlohmann::json Value(const std::string& key) {
        auto it = Providers().find(key);
        return it == Providers().end() ? nlohmann::json(nullptr) : it->second();
    }
    static const std::map<std::string, Provider>& All() { return Providers(); }

  private:
    static std::map<std::string, Provider>& Providers() {
        static std::map<std::string, Provider> p;
        return p;
    }
};

#ifndef LS_CAT
#define LS_CAT2(a, b) a##b
#define LS_CAT(a, b) LS_CAT2(a, b)
#endif
/// Registers a provider from a static initialiser: LS_REPORT("kills", [] { return ...; });
struct ReportRegistrar {
    ReportRegistrar(const char* key, Report::Provider p) { Report::Provide(key, std::move(p)); }
};
#define LS_REPORT(key, fn) static ::ls::ReportRegistrar LS_CAT(lsReport_, __LINE__)(key, fn)

}  // namespace ls
