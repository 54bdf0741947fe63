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
}

bool LineList::Add(std::string_view line) {
    if (lines_.size() >= maxLines_) {
        if (messages_)
            messages_->ShowOk(
                kit::Printf(kit::StringTable(kit::Program::Glimmora).Text(201).c_str(),
                            static_cast<int>(lines_.size())),
                kit::MessageIcon::Warning);
        return false;
    }
    try {
        lines_.emplace_back(line);
    } catch (const std::bad_alloc&) {
        if (messages_)
            messages_->ShowOk("Out of memory", kit::MessageIcon::Warning);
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

void LineList::ReadText(std::string_view text) {
    Clear();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t cut = text.find_first_of("\r\n", pos);
        if (cut == std::string_view::npos) {
            Add(text.substr(pos)); // the rest, even when empty
            break;
        }
        if (cut == 0)
            Add(" ");
        else
            Add(text.substr(pos, cut - pos));
        pos = cut;
        while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 32)
            ++pos;
    }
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
    // Read in blocks; lines that cross a block boundary are kept whole.
    std::string text;
    char block[1999];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        try {
            text.append(block, static_cast<std::size_t>(in.gcount()));
        } catch (const std::bad_alloc&) {
            if (messages_)
                messages_->ShowOk("Out of memory", kit::MessageIcon::Warning);
            break;
        }
    }
    ReadText(text);
    return true;
}

bool LineList::WriteFile(const std::string& path, std::string* error) const {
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
    return WriteFileAtomically(path, out, error);
}

} // namespace show
