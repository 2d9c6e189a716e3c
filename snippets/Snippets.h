#pragma once

#include "Catalogue.h"

#include <QString>

#include <optional>
#include <vector>

// Every entry of the catalogue (or of the categories given), in the window's order, as a snippet for a text editor:
// the trigger is the line's opcode, the line is written literally and its coordinate
// letters X, Y and Z become tab stops 1, 2 and 3 with the letter as the text to type over.
namespace snippets {

enum class Format { VsCode, UltiSnips, Yasnippet };

// "vscode", "ultisnips" or "yasnippet"; nothing for another name.
std::optional<Format> FormatNamed(const QString &name);

// The name of the command a script line calls: its first word after the opcode, or the
// first after "=" when the line gives the result to a variable ("@18 = create random
// actor X Y Z" calls "create"). Empty when that word is no name, as in "$a += 1.0" or
// "$car1 $car2  10.0".
QString CommandWord(const QString &line);

// One script line as a snippet body in Visual Studio Code's grammar, the one the language
// server's completions share: X, Y and Z as tab stops 1 to 3, everything else literal.
QString VsCodeBody(const QString &line);

// A Visual Studio Code snippets file (.code-snippets), for plain text.
QString VsCodeSnippets(std::span<const catalogue::Category> categories = catalogue::Categories());

// An UltiSnips snippets file, at the priority of a snippet collection, below the user's own.
QString UltiSnipsSnippets(std::span<const catalogue::Category> categories = catalogue::Categories());

struct SnippetFile {
    QString Name;
    QString Text;
};

// yasnippet's one file per snippet, named by opcode ("0187", "0187-2" for a second entry
// with that opcode).
std::vector<SnippetFile> YasnippetFiles(
    std::span<const catalogue::Category> categories = catalogue::Categories());

// Writes YasnippetFiles into the folder, making it if need be: all of them or, on any
// failure, none, leaving the folder as it found it. Writes nothing when a name is taken
// by something this did not write (a link to nowhere included), and says so; tells also
// what could not be made or written, and why. One line, without the program's name.
std::optional<QString> WriteYasnippetFolder(
    const QString &folder, std::span<const catalogue::Category> categories = catalogue::Categories());

} // namespace snippets
