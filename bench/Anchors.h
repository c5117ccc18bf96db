#pragma once
// Figures of the benchmark anchors (a Godot 3.2 project and a raw Box2D program on the same crowd
// of bodies), measured by bench/anchors/run.sh into a key=value file named by BASTION_ANCHORS.
// Without it the benchmarks print their own figures and say once that the ratios are skipped.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace bench {

class Anchors {
public:
    /// The figures of the file BASTION_ANCHORS names, read once; empty when unset or unreadable.
    static const Anchors& Get() {
        static const Anchors anchors = Load();
        return anchors;
    }

    /// A positive figure of that key, or nothing.
    std::optional<double> Figure(const std::string& key) const {
        const auto it = m_figures.find(key);
        if (it == m_figures.end()) return std::nullopt;
        char* end = nullptr;
        const double v = std::strtod(it->second.c_str(), &end);
        if (end == it->second.c_str() || !(v > 0.0)) return std::nullopt;
        return v;
    }

    /// Prints the one line saying why a ratio is missing (once per key).
    void SayMissing(const std::string& key) const {
        if (!m_said.emplace(key, true).second) return;
        if (m_path.empty())
            std::fprintf(stderr,
                         "anchors: BASTION_ANCHORS is not set, %s ratio skipped "
                         "(bench/anchors/run.sh measures the anchors and sets it)\n",
                         key.c_str());
        else
            std::fprintf(stderr, "anchors: %s has no %s, ratio skipped\n", m_path.c_str(), key.c_str());
    }

private:
    static Anchors Load() {
        Anchors a;
        const char* path = std::getenv("BASTION_ANCHORS");
        if (!path || !*path) return a;
        a.m_path = path;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) a.m_figures[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return a;
    }

    std::string m_path;
    std::map<std::string, std::string> m_figures;
    mutable std::map<std::string, bool> m_said;
};

} // namespace bench
