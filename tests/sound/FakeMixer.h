#pragma once
// A mixer whose answers the test gives: requests are recorded, Answer() and
// Report() deliver what a sound server would have said.

#include "platform/mixer/MixerService.h"

#include <vector>

namespace testing_support {

class FakeMixer final : public mixer::MixerService {
public:
    static constexpr quint32 kMaximum = 65536;

    void Answer(mixer::OpenResult result, quint32 volume = 0, bool muted = false) {
        if (result == mixer::OpenResult::Ok)
            DeliverState(true, volume, muted);
        DeliverOpened(result, kMaximum, QStringLiteral("Null Output"));
    }
    void Report(quint32 volume, bool muted) { DeliverState(true, volume, muted); }

    int openRequests = 0;
    std::vector<quint32> volumeWrites;
    std::vector<bool> muteWrites;

protected:
    void RequestOpen() override { ++openRequests; }
    void RequestVolume(quint32 value) override { volumeWrites.push_back(value); }
    void RequestMute(bool muted) override { muteWrites.push_back(muted); }
};

} // namespace testing_support
