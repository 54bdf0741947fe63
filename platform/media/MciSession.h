#pragma once
// The media commands the video window sends, carried out on Qt Multimedia.
// A session holds the open devices by name, as the system the commands come
// from keeps them per process: the "avivideo" device and the open movies.
// Part of the media library (see MediaBackend.h).

#include "platform/media/MciCommands.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class QWidget;

namespace platform {

class MciMovieDevice;
struct MciCommandLine;

class MciSession final : public MciCommands {
public:
    MciSession();
    ~MciSession() override;
    MciSession(const MciSession&) = delete;
    MciSession& operator=(const MciSession&) = delete;

    /// The process's session; its devices are closed before the application object goes.
    static MciSession& Process();

    int Send(std::string_view command, std::string* answer = nullptr,
             QObject* notify = nullptr) override;

    /// The open movie of that name, or nullptr.
    MciMovieDevice* Movie(std::string_view name) const;
    bool videoDeviceOpen() const { return videoDevice_; }
    void CloseAll();

    /// How long an open may wait for the media system to load a file.
    int loadTimeoutMs = 5000;
    /// How long a playing movie may stand still before its play fails.
    int stallTimeoutMs = 5000;

private:
    int Open(const MciCommandLine& line);
    int Close(const MciCommandLine& line);
    int Window(const MciCommandLine& line, MciMovieDevice& movie);
    int Status(const MciCommandLine& line, MciMovieDevice& movie, std::string& answer);
    int Where(const MciCommandLine& line, MciMovieDevice& movie, std::string& answer);
    int Play(const MciCommandLine& line, MciMovieDevice& movie, QObject* notify);
    int Seek(const MciCommandLine& line, MciMovieDevice& movie);
    int Update(const MciCommandLine& line);
    /// Forgets the movie; `keep` parks it for the next open in its window.
    void Remove(const std::string& key, bool keep = true);
    std::unique_ptr<MciMovieDevice> DeviceFor(const std::string& alias, QWidget* parent);

    std::map<std::string, std::unique_ptr<MciMovieDevice>> movies_;
    /// The last movie closed, kept with its player and video window: a show
    /// that plays its videos over and over in one window builds them once.
    std::unique_ptr<MciMovieDevice> parked_;
    bool videoDevice_ = false;
};

} // namespace platform
