// The report's page: self-contained, every section with a chart and a table, and every text
// from the files escaped, so a hostile event name shows as text and never runs.

#include "tools/report/report_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/report/fixture_dir.h"

namespace linkfall::report {
namespace {

// Reads the fixture and makes the page afresh for each test. The data folder's label is itself
// markup, so the tests can see that it is escaped as well.
std::string FixturePage() {
    const AnalyticsLog log = ReadAnalyticsLog(testing::kFixtureAnalytics);
    std::ostringstream page;
    WritePage(page, log, Summarise(log), "<data & co>");
    return page.str();
}

// Moves on by one character after each hit, so every starting position counts.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ReportPageTest, EscapesEveryTextFromTheFiles) {
    // All five special characters are covered. The "&" is replaced only once: '&' becomes
    // &#39;&amp;&#39;, and the entities just made are not escaped again.
    EXPECT_EQ(EscapeHtml(R"(<a href="x">'&'</a>)"),
              "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    const std::string page = FixturePage();
    // The closing bracket is left out of the search so that a tag with attributes would be found
    // too.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(2)&gt;"), std::string::npos)
        << "the hostile ad type is listed as text";
    EXPECT_NE(page.find("&lt;data &amp; co&gt;"), std::string::npos);
}

TEST(ReportPageTest, IsOneSelfContainedPageWithAChartAndATablePerSection) {
    const std::string page = FixturePage();
    // Each of these would let the page load or point to something outside itself. The quote in "
    // src=\"" matters: the hostile ad type holds "src=x" without one, and it may appear as text.
    for (const char* outside : {" src=\"", " href=\"", "@import", "url(", "<link", "<iframe"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    // Must be in the page's own order, because each section is cut out from its heading up to the
    // next one in this list.
    const char* sections[] = {"Sessions", "Level funnel", "Continues",
                              "Boosters", "Gift claims",  "Ads and revenue"};
    for (std::size_t i = 0; i < std::size(sections); ++i) {
        const std::size_t at = page.find(std::string("<h2>") + sections[i] + "</h2>");
        ASSERT_NE(at, std::string::npos) << sections[i];
        // The last section has no next heading and runs to the end of the page.
        const std::size_t next = i + 1 < std::size(sections)
                                     ? page.find(std::string("<h2>") + sections[i + 1])
                                     : page.size();
        const std::string section = page.substr(at, next - at);
        EXPECT_GE(Occurrences(section, "<svg"), 1u) << sections[i];
        EXPECT_GE(Occurrences(section, "<table>"), 1u) << sections[i];
    }
    // The funnel's rows and the broken line's place are on the page.
    EXPECT_NE(page.find("<tr><td>2</td><td>2</td><td>1</td><td>1</td><td>1</td><td>0</td>"),
              std::string::npos);
    EXPECT_NE(page.find("facebook.jsonl:10"), std::string::npos);
    // A file that was not there is listed as missing, so a reader can tell it from a file that
    // held no lines.
    EXPECT_NE(page.find("firebase.jsonl.1</td><td class=\"t\"><b>missing</b>"), std::string::npos);
}

}  // namespace
}  // namespace linkfall::report
