#pragma once
// The audio service: the one backend every player sends its sound to, and the channels handed
// out to players. Silent until the platform installs a device backend (or a test a recording
// one). Replace the backend before shutting SDL down: the backend closes its device when it goes.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Audio {
public:
    /// The backend in use (a silent one until another is set).
    static AudioBackend& Backend();
    /// Installs a backend; null goes back to a silent one. Channels already handed out keep their
    /// numbers.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);

    /// The lowest channel nobody holds, or -1 (logged) when all are taken.
    static int AcquireChannel();
    /// Gives a channel back.
    static void ReleaseChannel(int channel);
    /// Channels handed out and not given back.
    static int ChannelsInUse();
};

} // namespace eng
