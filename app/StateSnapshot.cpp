#include "app/StateSnapshot.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace bastion {

nlohmann::ordered_json StateSnapshot() {
    nlohmann::ordered_json state;
    state["frame"] = eng::Time::FrameCount();
    state["time"] = eng::Time::TimeSinceStart();
    state["scene"] = eng::SceneManager::ActiveSceneName();
    return state;
}

const nlohmann::ordered_json* LookupPath(const nlohmann::ordered_json& root, const std::string& path) {
    const nlohmann::ordered_json* at = &root;
    std::size_t begin = 0;
    while (at && begin <= path.size()) {
        std::size_t dot = path.find('.', begin);
        std::string part = path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        if (at->is_object()) {
            auto it = at->find(part);
            at = it == at->end() ? nullptr : &*it;
        } else if (at->is_array()) {
            char* end = nullptr;
            unsigned long index = std::strtoul(part.c_str(), &end, 10);
            bool numeric = !part.empty() && end && *end == '\0';
            at = numeric && index < at->size() ? &(*at)[index] : nullptr;
        } else {
            at = nullptr;
        }
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return at;
}

} // namespace bastion
