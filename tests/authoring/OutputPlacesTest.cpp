/*
 * Checks the proposed output paths against tables of cases. Each row gives its inputs, the paths
 * that already exist and the expected proposal. What is taken comes from a predicate over a set of
 * strings, so a row needs no such files on the disk. Both tests pass that predicate in and print
 * the row's input when a proposal differs.
 */
#include "authoring/core/OutputPlaces.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using authoring::OutputFolderBeside;
using authoring::VideoPathFor;

// The set is moved into the closure, so the predicate owns its names and outlives the call. Paths
// match as exact text.
authoring::NameTakenTest TakenAmong(std::set<std::string> names) {
    return [names = std::move(names)](const std::string& path) { return names.count(path) > 0; };
}

// Numbering starts at 2 and takes the first free number: with the plain name and "2" taken, the
// proposal is "3". A name of another kind does not count as taken.
TEST(OutputPlaces, FoldersGoBesideTheShowsFolderUnderAFreeName) {
    const struct {
        std::string showFolder;
        std::string kind;
        std::set<std::string> taken;
        std::string proposed;
    } cases[] = {
        {"/home/anna/Pictures/Holiday", "web page", {}, "/home/anna/Pictures/Holiday (web page)"},
        {"/home/anna/Pictures/Holiday/", "USB", {}, "/home/anna/Pictures/Holiday (USB)"},
        // An earlier page stays as it is: the next name is proposed.
        {"/p/Holiday",
         "web page",
         {"/p/Holiday (web page)", "/p/Holiday (web page 2)"},
         "/p/Holiday (web page 3)"},
        {"/p/Holiday", "USB", {"/p/Holiday (web page)"}, "/p/Holiday (USB)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputFolderBeside(c.showFolder, c.kind, TakenAmong(c.taken)), c.proposed)
            << c.showFolder;
}

// A title with nothing usable falls back to the show file's name, and then to "Show". CR and LF
// each become a space, hence the two spaces in "Two  lines".
TEST(OutputPlaces, VideosAreNamedAfterTheShowInTheVideosFolder) {
    const struct {
        std::string title;
        std::string showFile;
        std::set<std::string> taken;
        std::string proposed;
    } cases[] = {
        {"Summer in Lisbon", "/p/Holiday/Show.ini", {}, "/v/Summer in Lisbon.mp4"},
        {"  Summer  ", "/p/Holiday/Show.ini", {}, "/v/Summer.mp4"},
        // A title cannot lead the file into another folder or hide it.
        {"../../etc/x", "/p/Show.ini", {}, "/v/etc x.mp4"},
        {".hidden", "/p/Show.ini", {}, "/v/hidden.mp4"},
        {"Two\r\nlines", "/p/Show.ini", {}, "/v/Two  lines.mp4"},
        // No title: the show file's name.
        {"", "/p/Holiday/Holiday.ini", {}, "/v/Holiday.mp4"},
        {" / ", "/p/Holiday/.ini", {}, "/v/ini.mp4"},
        {"...", "/p/.../...", {}, "/v/Show.mp4"},
        {"Trip", "/p/Show.ini", {"/v/Trip.mp4", "/v/Trip 2.mp4"}, "/v/Trip 3.mp4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoPathFor("/v", c.title, c.showFile, "mp4", TakenAmong(c.taken)), c.proposed)
            << "'" << c.title << "'";
}

} // namespace
