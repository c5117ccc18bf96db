#pragma once
// The game's log line helper: writes to the engine's log and, while an instance lives in the
// scene, keeps the most recent lines for an on-screen debug view.

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

namespace Brevant {

class BrevantHLogHelper : public eng::Component {
public:
    /// The live instance, or null.
    static BrevantHLogHelper* I() { return s_instance.Get(); }

    /// Writes "title | description".
    static void Log(std::string_view title, std::string_view description);
    /// Writes the text.
    static void Log(std::string_view text);

    /// The kept lines, oldest first.
    const std::deque<std::string>& Logs() const { return m_logs; }

    /// How many recent lines are kept.
    int m_maxLogsCount = 30;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Keep(std::string line);

    static inline eng::Ref<BrevantHLogHelper> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;

    std::deque<std::string> m_logs;
};

} // namespace Brevant
