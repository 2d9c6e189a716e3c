// Writes snippets as scenarnik --snippets does, for entries read from standard input
// instead of the catalogue, one a line: DESCRIPTION<TAB>LINE. The editor tests give it
// lines that hold what each editor takes for syntax.
// Usage: snippet_writer ultisnips | snippet_writer yasnippet DIR
#include "Snippets.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <list>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    std::list<std::string> texts;
    std::vector<catalogue::CatalogueEntry> entries;
    for (std::string row; std::getline(std::cin, row);) {
        const std::size_t tab = row.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string &kept = texts.emplace_back(row);
        entries.push_back({std::string_view(kept).substr(0, tab), std::string_view(kept).substr(tab + 1)});
    }
    const std::array<catalogue::Category, 1> categories{{{"ОСОБЫЕ", entries}}};

    const QString format = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QString text;
    if (format == QLatin1String("ultisnips")) {
        text = snippets::UltiSnipsSnippets(categories);
    } else if (format == QLatin1String("yasnippet") && argc > 2) {
        if (const auto problem = snippets::WriteYasnippetFolder(QString::fromLocal8Bit(argv[2]), categories)) {
            std::fprintf(stderr, "%s\n", qPrintable(*problem));
            return 1;
        }
    } else {
        std::fprintf(stderr, "usage: snippet_writer ultisnips | snippet_writer yasnippet DIR\n");
        return 2;
    }
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}
