#pragma once
// Captions read from the pictures of a running show, for entries without an
// info text of their own. Reading happens on the picture worker beside the
// show's decodes, so a step never waits for it; the window hears when a caption
// has arrived and shows it if its picture is still on screen.

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace player {

class PictureCaptions : public QObject {
    Q_OBJECT

public:
    /// Reads the shared scramble key setting once, for protected pictures.
    explicit PictureCaptions(QObject* parent = nullptr);
    /// Drops the readings not yet delivered.
    ~PictureCaptions() override;

    /// The caption of the picture at `path` once it has been read (empty when
    /// it has none); nothing yet, and the reading started, otherwise.
    /// Protected pictures are read with `password`.
    std::optional<std::string> Caption(const std::string& path, const std::string& password);

signals:
    /// The caption of `path` has been read (it may be empty).
    void captionRead(const QString& path);

private:
    void Store(const std::string& path, const std::string& caption);

    std::string scrambleText_;
    std::map<std::string, std::string> captions_;
    /// Paths being read and their worker tickets.
    std::map<std::string, std::uint64_t> reading_;
};

} // namespace player
