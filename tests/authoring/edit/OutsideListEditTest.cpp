// A list edited in a text editor: Montarra asks whether to accept it and then
// renews its check line, so that the players no longer call it damaged.

#include "authoring/core/OutsideListEdit.h"

#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace authoring;
using testing_support::ReadWholeFile;

namespace {

// Two entries with the check line that fits them in that order.
std::string IntactList() {
    return "a.jpg\r\nb.jpg;a text\r\n" +
           show::PlayList::ComputeCheckLine({"a.jpg", "b.jpg;a text"}) + "\r\n";
}
// The same file with its entries swapped by hand: the check line no longer fits.
std::string SwappedByHand() {
    return "b.jpg;a text\r\na.jpg\r\n" +
           show::PlayList::ComputeCheckLine({"a.jpg", "b.jpg;a text"}) + "\r\n";
}

bool Intact(const std::string& path) {
    testing_support::ScriptedMessages quiet;
    show::PlayList list(&quiet);
    list.LoadListFile(path);
    return list.IsIntact();
}

TEST(OutsideListEdit, AsksOnlyWhenTheCheckFailsAndRenewsItAfterYes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<bool> answer; ///< nothing: no question is asked
        OutsideListEdit outcome;
        bool rewritten;
    };
    const Case cases[] = {
        {"intact", IntactList(), std::nullopt, OutsideListEdit::None, false},
        {"edited, No", SwappedByHand(), false, OutsideListEdit::Declined, false},
        {"edited, Yes", SwappedByHand(), true, OutsideListEdit::Accepted, true},
        {"a list of lists", "[LIST]=other.txt\r\n", std::nullopt, OutsideListEdit::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const std::string path = dir.Write("show/list.txt", c.bytes);
        testing_support::ScriptedMessages messages;
        if (c.answer)
            messages.AnswerNext(*c.answer);
        EXPECT_EQ(OfferToAcceptOutsideEdit("list.txt", dir / "show", {}, messages), c.outcome);
        const std::vector<std::string> asked =
            c.answer ? std::vector<std::string>{OutsideListEditQuestion(path)}
                     : std::vector<std::string>{};
        EXPECT_EQ(messages.Texts(), asked);
        if (!c.rewritten) {
            EXPECT_EQ(ReadWholeFile(path), c.bytes) << "the file stays as it is";
            continue;
        }
        EXPECT_TRUE(Intact(path)) << ReadWholeFile(path);
        EXPECT_EQ(ReadWholeFile(path).find("b.jpg;a text\r\na.jpg\r\n;[CRC]="), 0u)
            << "the user's order and text are kept";
        EXPECT_EQ(ReadWholeFile(dir / "show/list.bak"), c.bytes) << "the edited file is kept";
    }
    EXPECT_EQ(OutsideListEditQuestion("/s/list.txt"),
              "The list was changed outside Montarra. Accept the changes?\n\n/s/list.txt");
}

} // namespace
