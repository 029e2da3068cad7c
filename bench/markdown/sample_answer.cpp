/*
 * Builds the Markdown texts that the benchmark streams and pictures. sampleAnswer() joins numbered
 * prose and code templates and a fixed table until the text reaches a size in UTF-8 bytes;
 * screenshotAnswer() returns one fixed text. Nothing is random, so the same size gives the same
 * answer on each run.
 */
#include "sample_answer.h"

namespace {

// One section mixes a heading, emphasis, multi-byte text and task items. The blank line at its end
// matters: like those of codeBlock() and table(), it lets the pieces be joined without one running
// into the next.
QString prose(int n) {
    return QStringLiteral("### 第 %1 部分: streaming without slowing down\n\n"
                          "An answer grows line by line, and every line carries the **whole text** "
                          "so far. Rendering it again from the top costs more with each line, so "
                          "the view keeps the finished blocks and only lays out the `last one` "
                          "again. 这一段是中文说明, 用来检查多字节字符的宽度和换行是否正确。\n\n"
                          "- the parser reads only the tail of the text\n"
                          "- rows that did not change keep their delegates\n"
                          "- [x] finished code blocks are highlighted once\n"
                          "- [ ] nothing else is redone\n\n")
        .arg(n);
}

QString codeBlock(int n) {
    return QStringLiteral("```cpp\n"
                          "// Section %1: sums the lengths of the lines.\n"
                          "#include <string>\n#include <vector>\n\n"
                          "int totalLength(const std::vector<std::string>& lines) {\n"
                          "    int total = 0;\n"
                          "    for (const auto& line : lines)\n"
                          "        total += static_cast<int>(line.size()); // bytes\n"
                          "    return total;\n"
                          "}\n"
                          "```\n\n")
        .arg(n);
}

QString table() {
    // The colons in the second row centre the middle column and right-align the last.
    return QStringLiteral("| Block | Parsed again | Laid out again |\n"
                          "|-------|:------------:|---------------:|\n"
                          "| paragraph | when last | when changed |\n"
                          "| code block | until closed | once closed |\n"
                          "| table | when last | when changed |\n\n");
}

} // namespace

QString sampleAnswer(qsizetype bytes) {
    QString first = prose(1) + codeBlock(1);
    QString last;
    QString middle;
    int section = 2;
    // The middle: prose sections, with the table and the second code block half-way.
    while (true) {
        // Rebuilt each round and counted in the size, so the loop stops with a whole ending in
        // place and no block is cut.
        last = prose(section + 1) + codeBlock(3) + QStringLiteral("That is all.\n");
        // Counted in UTF-8, where a Chinese character here takes three bytes but one QString unit.
        // The result is never shorter than `bytes`; a target of 0 still gets the first and last
        // sections.
        if ((first + middle + last).toUtf8().size() >= bytes)
            break;
        middle += prose(section);
        // A fixed place: an answer that reaches its size before section 6 is added has neither the
        // table nor code block 2.
        if (section == 6)
            middle += table() + codeBlock(2);
        ++section;
    }
    return first + middle + last;
}

// The screenshot window is resized to this text's laid-out height, so a longer text makes a taller
// picture.
QString screenshotAnswer() {
    return QStringLiteral(
        "## 快速排序\n\n"
        "Quicksort picks a *pivot*, splits the list around it and sorts both halves. "
        "Average cost is `O(n log n)`; see [the "
        "article](https://en.wikipedia.org/wiki/Quicksort).\n\n"
        "| Case | Comparisons | Extra memory |\n"
        "|------|:-----------:|-------------:|\n"
        "| best | n log n | log n |\n"
        "| average | 1.39 n log n | log n |\n"
        "| worst | n² / 2 | n |\n\n"
        "```python\n"
        "def quicksort(items):\n"
        "    \"\"\"Returns a sorted copy.\"\"\"\n"
        "    if len(items) <= 1:\n"
        "        return items\n"
        "    pivot, *rest = items  # first element\n"
        "    smaller = [x for x in rest if x < pivot]\n"
        "    larger = [x for x in rest if x >= pivot]\n"
        "    return quicksort(smaller) + [pivot] + quicksort(larger)\n"
        "```\n\n"
        "> Tip: pick the pivot at random to avoid the worst case on sorted input.\n\n"
        "- [x] stable with extra memory\n- [ ] in place\n");
}
