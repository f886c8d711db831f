/*
 * Checks that the log holds lines until it has a stream to echo to, and that text is escaped and
 * shortened for printing.
 */
#include "platform/log/log.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/printable.h"

namespace {

TEST(Log, LinesWrittenBeforeTheEchoStartsArePrintedWhenItStartsAndOnlyOnce) {
    av::Log log;
    log.write("PREFS: moved it aside");
    log.write("SETTINGS: using the defaults");
    std::ostringstream out;
    log.set_echo(&out);
    log.write("SCENE: loaded");
    EXPECT_EQ(out.str(), "PREFS: moved it aside\nSETTINGS: using the defaults\nSCENE: loaded\n");

    // Detaching the stream makes the log hold lines again.
    log.set_echo(nullptr);
    log.write("unseen for now");
    std::ostringstream again;
    log.set_echo(&again);
    EXPECT_EQ(again.str(), "unseen for now\n");
}

TEST(Printable, ControlCharactersAreEscapedSoAReplyCannotForgeALine) {
    EXPECT_EQ(av::escape_controls("ok\n\x1b[2JPREFS: forged\r\t\x7f"), "ok\\n\\x1b[2JPREFS: forged\\r\\t\\x7f");
    // c2 9b is the UTF-8 form of control U+009B.
    EXPECT_EQ(av::escape_controls("caf\xc3\xa9 \xc2\x9b"), "caf\xc3\xa9 \\u009b");
}

TEST(Printable, AnExcerptIsCutAtACharacterBoundaryAndSaysHowLongTheWholeWas) {
    EXPECT_EQ(av::excerpt("short", 10), "short");
    // Byte 4 would split the two-byte é, so the cut falls back to 3.
    EXPECT_EQ(av::excerpt("abc\xc3\xa9xyz", 4), "abc... (8 bytes)");
}

}  // namespace
