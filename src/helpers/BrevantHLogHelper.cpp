#include "helpers/BrevantHLogHelper.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Brevant {

const eng::StaticReset BrevantHLogHelper::s_reset("BrevantHLogHelper", [] { s_instance.Reset(); });

void BrevantHLogHelper::Log(std::string_view title, std::string_view description) {
    Log(eng::Format("{0} | {1}", title, description));
}

void BrevantHLogHelper::Log(std::string_view text) {
    eng::Log::Info(text);
    if (BrevantHLogHelper* helper = I()) helper->Keep(std::string(text));
}

void BrevantHLogHelper::Awake() {
    if (const BrevantHLogHelper* other = I(); other && other != this) {
        eng::Log::Warning("BrevantHLogHelper: a second instance on '" + GetEntity().Name() +
                          "' removes itself");
        eng::Destroy(this);
        return;
    }
    s_instance = this;
}

void BrevantHLogHelper::OnDestroy() {
    if (I() == this) s_instance.Reset();
}

void BrevantHLogHelper::Keep(std::string line) {
    m_logs.push_back(std::move(line));
    const std::size_t cap = m_maxLogsCount > 0 ? static_cast<std::size_t>(m_maxLogsCount) : 0;
    while (m_logs.size() > cap) m_logs.pop_front();
}

} // namespace Brevant
