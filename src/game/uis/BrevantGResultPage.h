#pragma once
// What the pages that close a wave or a battle share: their continue, replay and skip buttons
// close the page (which ends the wait of the sequence that opened it), and a rewarded video's
// answer can reach them.

#include "framework/ui/BrevantTAVIKPage.h"

namespace Brevant {

class BrevantGResultPage : public TAVIK::BrevantTAVIKPage {
public:
    /// The rewarded video's answer; nothing here.
    virtual void OnRewarded(int pos, bool success);
    /// "ContinueButton", "ReplayButton" and "SkipButton" close the page; other buttons only click.
    void OnButtonClicked(eng::Button* button) override;

protected:
    BrevantGResultPage() = default;
};

} // namespace Brevant
