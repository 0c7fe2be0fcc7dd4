/*
 * Exercises the FileChooser model without drawing it. It checks the folder listing, with folders
 * bracketed first and then the files that match a ';'-separated filter, ahead of moving between
 * folders by entry, typed name or Up. Open must refuse a missing file, and Save must add the
 * default extension and ask before replacing a file, where the answer decides the choice. A path
 * given as the initial name opens its folder. Each test builds its chooser on a temporary stg/
 * tree that SetUp fills.
 */
#include "platform/ui/file_chooser.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::ui::FileChooser;
using platform::ui::FileChooserMode;
using platform::ui::FileChooserSetup;
using Outcome = FileChooser::Outcome;

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // notes.txt matches no filter, and .hidden.stg4_844 matches the pattern but is still not
        // listed.
        for (const char* f : {"stg/a.stg4_844", "stg/B.STG4_840", "stg/c.rpl4_844", "stg/notes.txt", "stg/sub/d.stg4_844",
                              "stg/.hidden.stg4_844"})
            m_Dir.WriteFile(f, "x");
        // An empty folder, listed ahead of [sub].
        fs::create_directories(m_Dir.Path() / "stg" / "empty");
    }
    FileChooserSetup Setup(FileChooserMode mode, const char* szPatterns, const char* szExt) const
    {
        FileChooserSetup setup;
        setup.mode = mode;
        setup.filterPatterns = szPatterns;
        setup.defaultExtension = szExt;
        setup.initialFolder = m_Dir.Path() / "stg";
        return setup;
    }
    static std::vector<std::string> Names(const FileChooser& chooser)
    {
        std::vector<std::string> names;
        // Folder names are bracketed so each expected list shows the kind and the name in one
        // string.
        for (const auto& e : chooser.Entries()) names.push_back(e.bFolder ? "[" + e.name + "]" : e.name);
        return names;
    }
    testenv::cTempDir m_Dir;
};

}  // namespace

TEST_F(FileChooserTest, ListsFoldersThenTheFilesTheFilterTakes)
{
    struct Case {
        const char* szPatterns;
        std::vector<std::string> vecNames;
    };
    const Case cases[] = {
        {"*.stg4_*;*.rpl4_*", {"[empty]", "[sub]", "B.STG4_840", "a.stg4_844", "c.rpl4_844"}},
        {"*.rpl4_*", {"[empty]", "[sub]", "c.rpl4_844"}},
        {"*.rpl4_844", {"[empty]", "[sub]", "c.rpl4_844"}},
    };
    for (const Case& c : cases) {
        FileChooser chooser(Setup(FileChooserMode::Open, c.szPatterns, ""));
        EXPECT_EQ(Names(chooser), c.vecNames) << c.szPatterns;
    }
}

TEST_F(FileChooserTest, MovesBetweenFolders)
{
    FileChooser chooser(Setup(FileChooserMode::Open, "*.stg4_*", ""));
    // Entry 1 is [sub], after [empty]; inside it, entry 0 is d.stg4_844, a file, so the next
    // EnterEntry fails.
    ASSERT_TRUE(chooser.EnterEntry(1));
    EXPECT_EQ(Names(chooser), std::vector<std::string>{"d.stg4_844"});
    EXPECT_FALSE(chooser.EnterEntry(0));  // a file is no folder
    ASSERT_TRUE(chooser.Up());
    // Folder reports the canonical path, so it is compared against weakly_canonical.
    EXPECT_EQ(chooser.Folder(), fs::weakly_canonical(m_Dir.Path() / "stg"));
    chooser.SetName("sub");  // a typed folder name opens it
    EXPECT_EQ(chooser.Confirm(), Outcome::None);
    EXPECT_EQ(chooser.Folder().filename(), "sub");
    ASSERT_TRUE(chooser.Up());
    // Entry 0 is [empty]. Selecting a folder leaves the name empty, and Confirm then enters that
    // folder without finishing the chooser.
    chooser.SelectEntry(0);  // so does a folder chosen in the list
    EXPECT_EQ(chooser.Name(), "");
    EXPECT_EQ(chooser.Confirm(), Outcome::None);
    EXPECT_EQ(chooser.Folder().filename(), "empty");
    EXPECT_FALSE(chooser.Done());
}

TEST_F(FileChooserTest, OpeningRefusesAMissingFile)
{
    // The default extension is given here but a full name is typed, so only the missing file
    // matters.
    FileChooser chooser(Setup(FileChooserMode::Open, "*.stg4_*", "stg4_*;rpl4_*"));
    chooser.SetName("nothere.stg4_844");
    EXPECT_EQ(chooser.Confirm(), Outcome::Refused);
    EXPECT_NE(chooser.Message().find("nothere.stg4_844"), std::string::npos);
    EXPECT_FALSE(chooser.Done());
    // Index 3 is a.stg4_844, after [empty], [sub] and B.STG4_840.
    chooser.SelectEntry(3);
    EXPECT_EQ(chooser.Name(), "a.stg4_844");
    EXPECT_EQ(chooser.Confirm(), Outcome::Chosen);
    EXPECT_EQ(chooser.Chosen(), fs::weakly_canonical(m_Dir.Path() / "stg" / "a.stg4_844"));
}

TEST_F(FileChooserTest, SavingAddsTheExtensionAndAsksBeforeOverwriting)
{
    struct Case {
        const char* szName;
        bool bAnswer;
        Outcome first;
        const char* szChosen;  // null: nothing chosen
    };
    // "c" becomes c.rpl4_844, which exists in stg/, so the question is asked; a name that already
    // ends in the extension gets nothing more added; a name in a folder that does not exist is
    // refused.
    const Case cases[] = {
        {"new", false, Outcome::Chosen, "new.rpl4_844"},
        {"c", false, Outcome::AskOverwrite, nullptr},
        {"c", true, Outcome::AskOverwrite, "c.rpl4_844"},
        {"c.rpl4_844", true, Outcome::AskOverwrite, "c.rpl4_844"},
        {"nofolder/x", false, Outcome::Refused, nullptr},
    };
    for (const Case& c : cases) {
        FileChooser chooser(Setup(FileChooserMode::Save, "*.rpl4_844", "rpl4_844"));
        chooser.SetName(c.szName);
        ASSERT_EQ(chooser.Confirm(), c.first) << c.szName;
        // Answering false leaves nothing chosen and the chooser not done; true chooses the
        // existing file.
        if (c.first == Outcome::AskOverwrite) chooser.AnswerOverwrite(c.bAnswer);
        ASSERT_EQ(chooser.Done(), c.szChosen != nullptr) << c.szName;
        if (c.szChosen) {
            EXPECT_EQ(chooser.Chosen()->filename(), c.szChosen);
        }
    }
}

TEST_F(FileChooserTest, AnOfferedPathOpensItsFolder)
{
    FileChooserSetup setup = Setup(FileChooserMode::Save, "*.rpl4_844", "rpl4_844");
    // A full path as the initial name: the chooser opens its folder, sub, and keeps only the file
    // name in the name box.
    setup.initialName = (m_Dir.Path() / "stg" / "sub" / "offer.rpl4_844").string();
    FileChooser chooser(setup);
    EXPECT_EQ(chooser.Folder().filename(), "sub");
    EXPECT_EQ(chooser.Name(), "offer.rpl4_844");
}
