#pragma once
// What the ads coordinator and its network adapters share: placement states, the outcome of a
// rewarded video, banner anchors and the two callback kinds.

#include <functional>

namespace Brevant::TAVIK {

/// The state of one placement at an adapter.
enum class AdStatus {
    Invalid = -1,
    Requesting = 0,
    Loaded = 1,
    FailedToLoad = 2,
    Opened = 3,
    Started = 4,
    Closed = 5,
    Shown = 6,
    LeavingApplication = 7,
};

/// The outcome of the rewarded video being shown.
enum class VIDEO_AD_STATUS {
    INVALID = -1,
    WAITTING = 0,
    FAILED = 1,
    SUCCESS = 2,
};

/// Banner anchors; the adapter places its banner at the bottom centre.
enum class AD_POS { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// The caller's reward callback: the position it passed and whether the video was watched.
using OnRewaredCallBack = std::function<void(int p, bool success)>;
/// An adapter's report that a rewarded video ended.
using OnVideoResult = std::function<void(bool sussces, bool finished)>;

/// Name of a placement state ("Loaded"); "Invalid" outside the enumeration.
const char* AdStatusName(AdStatus status);

} // namespace Brevant::TAVIK
