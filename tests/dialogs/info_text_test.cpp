// The General Info window's text work: the links section, the README reflow, the search and
// the choice of program for a link.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "dialogs/info_text.h"

namespace {

TEST(InfoLinks, SectionGivesHeadingsAndNamedAddresses)
{
  // Mixes CRLF and LF endings. Adjacent literals join before any + is applied, so the 6000
  // characters and the text after them form a single line.
  const std::string file =
      "[SCROLLER]\r\nhello\r\n"
      "[LINKS]\r\n"
      "...Games\r\n"
      "Demo site\r\nhttp://demo.example/\r\n"
      "\r\n"
      + std::string(6000, 'x') + "=http://long.example/\r\n"  // too long: skipped whole
      "Mail\nmailto:me@example.org\n"
      "[LINKSEND]\n"
      "After\nhttp://after.example/\n";
  const std::vector<InfoLink> links = info_parse_links(file);
  // One heading and two name and address pairs. Had the long line been cut up or taken as a name,
  // "Mail" would no longer pair with its address; "After" lies behind the end mark.
  ASSERT_EQ(links.size(), 3u);
  EXPECT_TRUE(links[0].heading);
  EXPECT_EQ(links[0].name, "Games");
  EXPECT_EQ(links[1].name, "Demo site");
  EXPECT_EQ(links[1].address, "http://demo.example/");
  EXPECT_FALSE(links[1].heading);
  EXPECT_EQ(links[2].address, "mailto:me@example.org");

  EXPECT_TRUE(info_parse_links("no section\n").empty());
  // A name with no address line after it gives no entry.
  EXPECT_TRUE(info_parse_links("[LINKS]\nname on the last line").empty());
}

TEST(InfoLinks, BuiltInLinksComeFirstAndAMissingFileAddsNothing)
{
  // The process id keeps test runs that overlap out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("plixa_links_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<InfoLink> built_in = info_links((dir / "missing.new").c_str());
  ASSERT_EQ(built_in.size(), 3u);
  // Each built-in address must also pass the scheme check, or its link would open nothing.
  for (const InfoLink& l : built_in) EXPECT_TRUE(info_link_command(l.address)) << l.address;
  FILE* f = std::fopen((dir / "plixa.new").c_str(), "wb");
  std::fputs("[LINKS]\n...Heading\nName\nftp://files.example/\n", f);
  std::fclose(f);
  // The function passed here is applied to built-in names only: the first gets its "<", while
  // "Heading" from the file stays as written.
  const std::vector<InfoLink> all = info_links((dir / "plixa.new").c_str(),
                                               [](const char* s) { return "<" + std::string(s) + ">"; });
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].name.front(), '<');
  EXPECT_EQ(all[3].name, "Heading");
  EXPECT_EQ(all[4].address, "ftp://files.example/");
  std::filesystem::remove_all(dir);
}

TEST(InfoReadme, SingleLineBreaksBecomeSpaces)
{
  // A break survives next to another break, before a line that starts with a dot, and at the end
  // of the text. The break after the dot line is an ordinary one and becomes a space.
  EXPECT_EQ(info_reflow("one\ntwo\n\nthree\n.dot line\nend\n"), "one two\n\nthree\n.dot line end\n");
  EXPECT_EQ(info_reflow("\n\n\nx"), "\n\n\nx");
}

TEST(InfoSearch, FindsEachOccurrenceThenWrapsAround)
{
  // Lines: "Alpha beta " (0), "gamma BETA " (11), "delta" (22); closing index 27.
  const std::string doc = "Alpha beta gamma BETA delta";
  // Start offset of each line, closed by the text's length, so that the last line has an end too.
  const std::vector<int> lines = {0, 11, 22, 27};
  auto first = info_search(doc, "beta", 0, lines);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->index, 6);
  EXPECT_EQ(first->line, 0);
  EXPECT_EQ(first->next_position, 11);  // the next search starts on the next line
  // Searching from 11 finds "BETA" at 11 + 6 = 17, whatever the case. The next start is then 22,
  // behind both matches, so the third search has to wrap round to 6.
  auto second = info_search(doc, "Beta", first->next_position, lines);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->index, 17);
  EXPECT_EQ(second->line, 1);
  auto again = info_search(doc, "beta", second->next_position, lines);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->index, 6);
  auto last_line = info_search(doc, "delta", 0, lines);
  ASSERT_TRUE(last_line);
  EXPECT_EQ(last_line->line, 2);
  EXPECT_EQ(last_line->next_position, 23);  // on the last line: just past the find

  // An empty search text matches nothing, and a word that is absent ends the search after the wrap
  // instead of looping.
  EXPECT_FALSE(info_search(doc, "", 0, lines));
  EXPECT_FALSE(info_search(doc, "omega", 5, lines));
  EXPECT_FALSE(info_search("", "x", 0, {0}));
}

TEST(InfoLinkCommand, SchemeChoosesTheProgram)
{
  struct Case {
    const char* text;
    int comline;  // -1 none
    const char* argument;
  };
  // The address is what follows "|", or the whole text without one. Schemes match in either case;
  // only mailto: is cut from the argument. Control characters, other schemes and a missing address
  // give no command.
  const Case cases[] = {
      {"Site|http://a.example/", 0, "http://a.example/"},
      {"HTTPS://a.example/x y", 0, "HTTPS://a.example/x y"},
      {"Files|ftp://f.example/", 1, "ftp://f.example/"},
      {"Mail|mailto:me@example.org", 2, "me@example.org"},
      {"MailTo:-oProxy=x", -1, ""},  // would read as an option
      {"file:///etc/passwd", -1, ""},
      {"Site", -1, ""},
      {"Site|http://a.example/\n[URL]", -1, ""},
      {"http://a.example/\x1b", -1, ""},
  };
  for (const Case& c : cases) {
    const auto command = info_link_command(c.text);
    if (c.comline < 0) {
      EXPECT_FALSE(command) << c.text;
      // There is no command to look into here, so the checks below must be passed over.
      continue;
    }
    ASSERT_TRUE(command) << c.text;
    EXPECT_EQ(command->comline, c.comline) << c.text;
    EXPECT_EQ(command->argument, c.argument) << c.text;
  }
}

}  // namespace
