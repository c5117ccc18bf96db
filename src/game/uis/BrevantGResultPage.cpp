/*
 * Disables the page when its continue, replay or skip button is pressed, after the base page has
 * handled the click.
 */
#include "game/uis/BrevantGResultPage.h"

namespace Brevant {

void BrevantGResultPage::OnRewarded(int, bool) {}

void BrevantGResultPage::OnButtonClicked(eng::Button* button) {
    BrevantTAVIKPage::OnButtonClicked(button);
    if (IsName(button, "ContinueButton") || IsName(button, "ReplayButton") || IsName(button, "SkipButton"))
        Enable(false);
}

} // namespace Brevant
