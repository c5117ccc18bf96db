#pragma once
// The ads coordinator over its real adapter, with a recording SDK the test plays: the test
// completes the initialisation and reports loads and shows the way the network would.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/RecordingAdNetwork.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ads/BrevantTAVIKKelsoAdsHandler.h"
#include "support/EngineFixture.h"

namespace ads_test {

using Brevant::TAVIK::AdStatus;
using Brevant::TAVIK::BrevantTAVIKAdsHandler;
using Brevant::TAVIK::BrevantTAVIKKelsoAdsHandler;
using Kelso = BrevantTAVIKKelsoAdsHandler;

class AdsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto sdk = std::make_unique<eng::RecordingAdNetwork>();
        m_sdk = sdk.get();
        eng::Ads::SetNetwork(std::move(sdk));
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::Ads::SetNetwork(nullptr);
    }

    /// The coordinator, started (its first frame has run) over an initialised SDK.
    BrevantTAVIKAdsHandler& Started() {
        BrevantTAVIKAdsHandler::Initialize();
        m_sdk->CompleteInit();
        Step();
        return *BrevantTAVIKAdsHandler::Instance();
    }
    static Kelso& Adapter() { return *Kelso::Instance(); }
    static void LoadVideo() { Adapter().OnAdLoaded(Kelso::REWARDED_VIDEO_PLACEMENT); }
    static void LoadInterstitial() { Adapter().OnAdLoaded(Kelso::VIDEO_PLACEMENT); }
    /// Steps until the pacing clock reads `seconds`.
    static void StepToClock(int seconds) {
        while (BrevantTAVIKAdsHandler::GameClock() < seconds) Step();
    }

    eng::RecordingAdNetwork* m_sdk = nullptr;
};

} // namespace ads_test
