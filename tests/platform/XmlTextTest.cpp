// Escaping XML text: entities, references that keep white space, and texts XML cannot carry.
#include <filekit/XmlText.hpp>

#include <gtest/gtest.h>

// Runs a table of inputs through appendXmlEscaped, as text and as attribute value, and compares
// the return value, the output and, on failure, the reported problem. Attribute mode also escapes
// quotes, tabs and line feeds, while a carriage return becomes a reference in both modes.
TEST(XmlText, EscapesWhatMarkupWouldTakeAndRefusesWhatXmlCannotCarry)
{
    struct Case
    {
        std::string text;
        bool attribute;
        std::string written;  ///< the output, up to the problem where there is one
        std::string problem;  ///< empty: none
        // Counts bytes of the input, not of the output: the case with & before a bad byte fails at
        // 1, although the five characters of its entity are already written.
        std::size_t position; ///< of the problem
    };
    // The NUL case passes its length, since a string built from the bare literal would end before
    // the zero byte.
    const std::vector<Case> cases = {
        {"plain", false, "plain", "", 0},
        {"a & <b> \"c\"", false, "a &amp; &lt;b&gt; \"c\"", "", 0},
        {"a & <b> \"c\"", true, "a &amp; &lt;b&gt; &quot;c&quot;", "", 0},
        {"tab\tline\ncr\r", false, "tab\tline\ncr&#13;", "", 0},
        {"tab\tline\ncr\r", true, "tab&#9;line&#10;cr&#13;", "", 0},
        {"Z\xC3\xBCrich \xE6\x9D\xB1 \xF0\x9F\x98\x80", true, "Z\xC3\xBCrich \xE6\x9D\xB1 \xF0\x9F\x98\x80", "", 0},
        {"bell\a", false, "bell", "the character U+0007, which XML 1.0 cannot carry", 4},
        {std::string("nul\0", 4), true, "nul", "the character U+0000, which XML 1.0 cannot carry", 3},
        {"\xEF\xBF\xBE", false, "", "the character U+FFFE, which XML 1.0 cannot carry", 0},
        {"caf\xE9", false, "caf", "invalid UTF-8", 3},
        {"&\xC0\xAF", false, "&amp;", "invalid UTF-8", 1},
        {"\xED\xA0\x80", false, "", "invalid UTF-8", 0},
        {"cut \xE6\x9D", false, "cut ", "invalid UTF-8", 4},
    };
    for(const Case& c : cases)
    {
        // Starts non-empty, so a call that replaced the text instead of appending would fail the
        // comparison.
        std::string out = "[";
        filekit::XmlTextProblem problem;
        const bool carried = filekit::appendXmlEscaped(out, c.text, c.attribute, problem);
        EXPECT_EQ(c.problem.empty(), carried) << c.text;
        EXPECT_EQ("[" + c.written, out) << c.text;
        if(!carried)
        {
            EXPECT_EQ(c.problem, problem.describe()) << c.text;
            EXPECT_EQ(c.position, problem.position) << c.text;
        }
    }
}
