// Writes a manual page from a page of the documentation, so the two never tell different stories.
//
//   heatfuel_mdman PAGE.md OUTPUT.1 SECTION "FOOTER" "DATE"
//
// The page is written in the small part of Markdown a manual needs: "# name" followed by a line
// that says what it does, "## " sections, paragraphs, fenced blocks shown as they are, bulleted
// items, and tables of two or more columns whose first cell is the term (an option, an exit code)
// and the rest its meaning. Inline `code` is bold, *text* italic; `name`(1) names another page.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string trim(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Text as roff reads it: a backslash is the escape character, and a line that begins with a dot
// or an apostrophe would be a request.
std::string escaped(const std::string &text, bool inCode)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && inCode)
            out += "\\-"; // a real minus sign, so options can be searched for and copied
        else
            out += c;
    }
    return out;
}

std::string lineStart(std::string line)
{
    if (!line.empty() && (line[0] == '.' || line[0] == '\''))
        line.insert(0, "\\&");
    return line;
}

// Inline markup: `code` in bold, *text* in italic.
std::string inlineText(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '`') {
            const auto end = text.find('`', i + 1);
            if (end != std::string::npos) {
                out += "\\fB" + escaped(text.substr(i + 1, end - i - 1), true) + "\\fR";
                i = end + 1;
                continue;
            }
        }
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] != ' ') {
            const auto end = text.find('*', i + 1);
            if (end != std::string::npos && end > i + 1) {
                out += "\\fI" + escaped(text.substr(i + 1, end - i - 1), false) + "\\fR";
                i = end + 1;
                continue;
            }
        }
        out += escaped(std::string(1, text[i]), false);
        ++i;
    }
    return out;
}

std::vector<std::string> cells(const std::string &row)
{
    std::vector<std::string> out;
    std::string body = trim(row);
    if (startsWith(body, "|"))
        body.erase(0, 1);
    if (!body.empty() && body.back() == '|')
        body.pop_back();
    std::string cell;
    bool inCode = false;
    for (const char c : body) {
        if (c == '`')
            inCode = !inCode;
        if (c == '|' && !inCode) {
            out.push_back(trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    out.push_back(trim(cell));
    return out;
}

bool isSeparatorRow(const std::string &row)
{
    const std::string body = trim(row);
    return startsWith(body, "|") && body.find_first_not_of("|-: ") == std::string::npos;
}

std::string upper(const std::string &text)
{
    std::string out = text;
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return out;
}

std::string quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::cerr << "usage: heatfuel_mdman PAGE.md OUTPUT.1 SECTION FOOTER DATE\n";
        return 2;
    }
    std::ifstream page(argv[1]);
    if (!page) {
        std::cerr << "heatfuel_mdman: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(page, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }

    std::ostringstream man;
    std::string name;
    std::string paragraph;
    bool paragraphOpen = false; // a .PP is due before the next paragraph
    const auto flush = [&] {
        if (paragraph.empty())
            return;
        if (paragraphOpen)
            man << ".PP\n";
        man << lineStart(inlineText(paragraph)) << '\n';
        paragraph.clear();
        paragraphOpen = true;
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const std::string text = trim(line);
        if (startsWith(line, "# ")) {
            flush();
            name = trim(line.substr(2));
            // The next paragraph says what the program does: the NAME section's line.
            std::size_t j = i + 1;
            while (j < lines.size() && trim(lines[j]).empty())
                ++j;
            std::string what;
            for (; j < lines.size() && !trim(lines[j]).empty(); ++j)
                what += (what.empty() ? "" : " ") + trim(lines[j]);
            i = j;
            man << ".TH " << upper(name) << ' ' << argv[3] << ' ' << quoted(argv[5]) << ' ' << quoted(argv[4])
                << " \"User Commands\"\n.SH NAME\n"
                << escaped(name, true) << " \\- " << inlineText(what) << '\n';
            paragraphOpen = false;
        } else if (startsWith(line, "## ")) {
            flush();
            man << ".SH " << upper(trim(line.substr(3))) << '\n';
            paragraphOpen = false;
        } else if (startsWith(text, "```")) {
            flush();
            if (paragraphOpen)
                man << ".PP\n";
            man << ".nf\n";
            for (++i; i < lines.size() && !startsWith(trim(lines[i]), "```"); ++i)
                man << lineStart(escaped(lines[i], false)) << '\n';
            man << ".fi\n";
            paragraphOpen = true;
        } else if (startsWith(text, "|")) {
            flush();
            // The heading row and the separator say nothing a manual shows.
            if (i + 1 < lines.size() && isSeparatorRow(lines[i + 1])) {
                ++i;
                continue;
            }
            if (isSeparatorRow(line))
                continue;
            const std::vector<std::string> row = cells(line);
            man << ".TP\n" << lineStart(inlineText(row.front())) << '\n';
            std::string meaning;
            for (std::size_t k = 1; k < row.size(); ++k)
                meaning += (meaning.empty() ? "" : "; ") + row[k];
            man << lineStart(inlineText(meaning)) << '\n';
            paragraphOpen = true;
        } else if (startsWith(text, "- ")) {
            flush();
            std::string item = trim(text.substr(2));
            for (; i + 1 < lines.size() && startsWith(lines[i + 1], "  ") && !trim(lines[i + 1]).empty(); ++i)
                item += ' ' + trim(lines[i + 1]);
            man << ".IP \\(bu 2\n" << lineStart(inlineText(item)) << '\n';
            paragraphOpen = true;
        } else if (text.empty()) {
            flush();
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + text;
        }
    }
    flush();
    if (name.empty()) {
        std::cerr << "heatfuel_mdman: " << argv[1] << " has no \"# name\" line\n";
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << man.str();
    out.close();
    if (!out) {
        std::cerr << "heatfuel_mdman: cannot write " << argv[2] << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
