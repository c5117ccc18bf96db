#pragma once
// The fixed ad settings: ads on, the first interstitial after 90 s, then one per 120 s.

namespace Brevant::TAVIK {

class BrevantTAVIKGARemoteCfgs {
public:
    static constexpr int ad_on = 1;
    static constexpr int first_ad = 90;
    static constexpr int freq_ad = 120;

    static bool IsAdOn() { return ad_on == 1; }
    static int GetFirstAd() { return first_ad; }
    static int GetFreqAd() { return freq_ad; }
};

} // namespace Brevant::TAVIK
