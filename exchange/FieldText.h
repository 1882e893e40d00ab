// The texts of a database as they travel: English and titles are code page
// 437 bytes in the files and UTF-8 outside; the Amdo reading is written with
// its symbols spelled in plain letters; Anki's HTML fields are read as text.
#pragma once

#include <string>
#include <string_view>

#include "platform/Strings.h"

namespace morv::exchange {

// Where a text stops being UTF-8, as "line N: REASON"; empty when it is
// UTF-8 throughout.
std::string Utf8Problem(std::string_view text);

// UTF-8 to code page 437. False, with the reason, when the text is not UTF-8
// or holds a character the code page lacks (a line break, a tab, most of
// Unicode): the program can neither show nor store it.
bool ToCodePage(std::string_view utf8, std::string& out, std::string& reason);

// The Amdo transcription with each raised symbol written as its letters in
// square brackets ("[m]kha", "d[r]a") and each marked letter as its capital
// (E K S W X), the only capitals a transcription holds.
std::string AmdoInPlainLetters(std::string_view transcription);

// An Anki field with "#html:true": tags dropped, <br> as a blank, the
// character references (&amp; &lt; &gt; &quot; &#39; &nbsp; &#N; &#xN;)
// decoded.
std::string HtmlToText(std::string_view html);

// The reports' counts ("1 word", "3 words").
using morv::Counted;

}  // namespace morv::exchange
