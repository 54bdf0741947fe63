#include "show/LineList.h"

#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/AtomicFile.h"

#include <fstream>
#include <new>

namespace show {

void LineList::Clear() {
    lines_.clear();
    cursor_ = 0;
    changed_ = false;
    warned_ = false;
}

void LineList::Warn(const std::string& text) {
    // One warning per fill: a list read from a hostile file would otherwise
    // show one message box for every line it refuses.
    if (warned_)
        return;
    warned_ = true;
    if (messages_)
        messages_->ShowOk(text, kit::MessageIcon::Warning);
}

bool LineList::Add(std::string_view line) {
    if (lines_.size() >= maxLines_) {
        Warn(kit::Printf(kit::StringTable(kit::Program::Glimmora).Text(201).c_str(),
                         static_cast<int>(lines_.size())));
        return false;
    }
    try {
        lines_.emplace_back(line);
    } catch (const std::bad_alloc&) {
        Warn("Out of memory");
        return false;
    }
    changed_ = true;
    return true;
}

void LineList::Rewind() {
    cursor_ = 0;
}

bool LineList::Next(std::string& line) {
    if (cursor_ >= lines_.size()) {
        line.clear();
        return false;
    }
    line = lines_[cursor_++];
    return true;
}

void LineList::CopyFrom(const LineList& other) {
    if (&other == this)
        return;
    Clear();
    for (const std::string& line : other.lines_)
        Add(line);
}

void LineList::AppendTo(LineList& other) const {
    const std::vector<std::string> copy = lines_; // safe when other is this list
    for (const std::string& line : copy)
        other.Add(line);
}

void LineList::Truncate(std::size_t count) {
    if (count < lines_.size())
        lines_.resize(count);
    if (cursor_ > lines_.size())
        cursor_ = lines_.size();
}

namespace {

// Cuts text into lines as it arrives: at the first CR or LF, after which
// every character below 32 is skipped (so CR LF pairs and blank lines
// vanish); a cut at the very start keeps a single blank; the rest after the
// last cut is the last line, even when empty.
class LineSplitter {
public:
    explicit LineSplitter(LineList& list) : list_(list) {}

    /// False once the list refuses a line.
    bool Feed(std::string_view text) {
        while (!text.empty()) {
            if (skipping_) {
                std::size_t keep = 0;
                while (keep < text.size() && static_cast<unsigned char>(text[keep]) < 32)
                    ++keep;
                text.remove_prefix(keep);
                if (text.empty())
                    return true;
                skipping_ = false;
            }
            const std::size_t cut = text.find_first_of("\r\n");
            if (cut == std::string_view::npos) {
                current_.append(text);
                atStart_ = false;
                return true;
            }
            current_.append(text.substr(0, cut));
            const bool ok = list_.Add(atStart_ && cut == 0 ? std::string_view(" ") : current_);
            current_.clear();
            atStart_ = false;
            skipping_ = true;
            text.remove_prefix(cut);
            if (!ok)
                return false;
        }
        return true;
    }
    void Finish() { list_.Add(current_); }

private:
    LineList& list_;
    std::string current_;
    bool skipping_ = false;
    bool atStart_ = true;
};

} // namespace

void LineList::ReadText(std::string_view text) {
    Clear();
    LineSplitter splitter(*this);
    if (splitter.Feed(text))
        splitter.Finish();
}

bool LineList::ReadFile(const std::string& path, bool report) {
    Clear();
    std::ifstream in;
    if (kit::IsRegularFile(path))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        if (report && messages_)
            messages_->ShowOk(
                kit::Printf(kit::StringTable(kit::Program::Glimmora).Text(202).c_str(),
                            path.c_str()),
                kit::MessageIcon::Warning);
        return false;
    }
    // Lines are cut as the blocks arrive, so memory holds the lines and not
    // the file besides them.
    LineSplitter splitter(*this);
    char block[64 * 1024];
    std::size_t total = 0;
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (total + got > kMaxFileBytes) {
            Warn(kit::Printf(kit::StringTable(kit::Program::Glimmora).Text(201).c_str(),
                             static_cast<int>(lines_.size())));
            return true;
        }
        total += got;
        if (!splitter.Feed(std::string_view(block, got)))
            return true;
    }
    splitter.Finish();
    return true;
}

bool LineList::WriteFile(const std::string& path, std::string* error,
                         const WriteOptions& options) const {
    std::string out;
    for (const std::string& line : lines_) {
        std::size_t pos = 0;
        for (;;) {
            const std::size_t lf = line.find('\n', pos);
            std::string_view part = std::string_view(line).substr(
                pos, lf == std::string::npos ? std::string::npos : lf - pos);
            if (!part.empty() && part.back() == '\r')
                part.remove_suffix(1);
            out.append(part);
            out.append("\r\n");
            if (lf == std::string::npos)
                break;
            pos = lf + 1;
        }
    }
    return WriteFileAtomically(path, out, error, options);
}

} // namespace show
