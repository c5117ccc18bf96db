#include "framework/ui/BrevantTAVIKOnScreenResize.h"

#include "engine/core/Screen.h"

namespace Brevant::TAVIK {

void BrevantTAVIKOnScreenResize::CheckScreenSize() {
    if (eng::Screen::Width() != m_nLastScreenWith || eng::Screen::Height() != m_nLastScreenHeight) OnResize();
}

void BrevantTAVIKOnScreenResize::OnResize() {
    m_nLastScreenWith = eng::Screen::Width();
    m_nLastScreenHeight = eng::Screen::Height();
}

void BrevantTAVIKOnScreenResize::ResetMe() {
    m_nLastScreenWith = -1;
    m_nLastScreenHeight = -1;
}

void BrevantTAVIKOnScreenResize::LateUpdate() { CheckScreenSize(); }

} // namespace Brevant::TAVIK
