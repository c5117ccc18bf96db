#pragma once
// An ad network for tests: records every SDK call and answers nothing by itself. The test plays
// the SDK by calling the recorded listeners (between its own frames).

#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace eng {

class RecordingAdNetwork : public AdNetwork {
public:
    /// Every call in order: "Initialize", "Load <id>", "Show <id>", "ShowBanner <id>",
    /// "HideBanner", "BannerPosition".
    std::vector<std::string> calls;
    bool initialized = false;
    AdInitListener* initListener = nullptr;
    AdLoadListener* loadListener = nullptr;
    AdShowListener* showListener = nullptr;

    void Initialize(const std::string&, bool, AdInitListener* listener) override {
        calls.push_back("Initialize");
        initListener = listener;
    }
    bool IsInitialized() const override { return initialized; }
    void Load(const std::string& placementId, AdLoadListener* listener) override {
        calls.push_back("Load " + placementId);
        loadListener = listener;
    }
    void Show(const std::string& placementId, AdShowListener* listener) override {
        calls.push_back("Show " + placementId);
        showListener = listener;
    }
    void SetBannerPosition(AdBannerPosition) override { calls.push_back("BannerPosition"); }
    void ShowBanner(const std::string& placementId) override { calls.push_back("ShowBanner " + placementId); }
    void HideBanner(bool) override { calls.push_back("HideBanner"); }

    /// Completes initialisation as the SDK would.
    void CompleteInit() {
        initialized = true;
        if (initListener) initListener->OnInitializationComplete();
    }
    /// The calls that start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

} // namespace eng
