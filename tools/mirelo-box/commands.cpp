/*
 * Turns a command line into one action on one box and an exit code. run() separates options from
 * positional words, checks their number, the key and the JSON, and only then opens the store,
 * works on the box and closes the store. verify branches off earlier and reads the files through
 * verifyBox instead. Results go to console.out, while a BoxError thrown on the way travels up to
 * runCommand, which prints it to console.err and picks the code.
 */
#include "commands.h"

#include "component_data/box/box_error.h"
#include "component_data/box/box_file_system.h"
#include "component_data/box/box_files.h"
#include "component_data/box/box_store.h"
#include "component_data/box/box_verify.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace {

// The key range and exit codes stated here are implemented in parseKey, run and runCommand, so
// change them together.
const char* const usage = R"(Usage: mirelo-box COMMAND DIR BOX [KEY [JSON]] [--text-key]

Looks into and edits the boxes of the local store, for people debugging their data. DIR is the
store's directory, BOX the name of a box in it (its file is DIR/BOX.box).

Commands:
  dump DIR BOX            one JSON object per live key, in box order:
                          {"key": <integer or text>, "value": <JSON>}
  put DIR BOX KEY JSON    store the JSON value under KEY
  delete DIR BOX KEY      remove KEY
  stats DIR BOX           live keys, dead frames, file size
  verify DIR BOX          read without changing anything (and without the lock); report the
                          first bad frame
  compact DIR BOX         rewrite the box with its live keys only

Options:
  --text-key              KEY is a text key even when it has digits only
  -h, --help              show this text

A key of digits only is an integer key (0..4294967295); --text-key makes it a text key.
A box set aside by the program (BOX.unreadable-TIME.box) is a box of that longer name.
dump, put, delete, stats and compact open the box as the program does (damaged tail repair
included) and take its lock: close the program first.

Exit status: 0 done, 1 the box has a problem or the operation failed, 2 bad usage.
)";

// Indent -1 keeps the JSON on one line, as dump's one-object-per-line format needs. Invalid UTF-8
// is replaced rather than thrown as an exception type that runCommand does not catch.
QString jsonLine(const BoxValue& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, BoxValue::error_handler_t::replace));
}

// Leading zeros vanish in an integer key: "007" becomes 7, but stays the text "007" with
// forceText. "-1" holds a non-digit and is therefore a text key.
BoxKey parseKey(const QString& text, bool forceText) {
    // all_of is true for an empty range, so without the isEmpty test an empty key would count as a
    // number and be refused as out of range.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (forceText || !digitsOnly)
        return BoxKey(text);
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    // With digits only, ok is false just when the number overflows 64 bits. 4294967296 still
    // converts and is caught by the second test, before the cast below could wrap it to 0.
    if (!ok || number > std::numeric_limits<std::uint32_t>::max())
        throw BoxError(BoxError::Kind::BadKey,
                       QStringLiteral("integer key %1 is out of range 0..4294967295 (use "
                                      "--text-key for a text key)")
                           .arg(text));
    return BoxKey(std::uint32_t(number));
}

int dump(Box& box, Console console) {
    for (const BoxKey& key : box.keys()) {
        BoxValue line = BoxValue::object();
        line["key"] = key.toJson();
        line["value"] = *box.find(key);
        console.out << jsonLine(line) << '\n';
    }
    return 0;
}

int stats(Box& box, Console console) {
    const BoxStats stats = box.stats();
    console.out << "live keys: " << stats.liveKeys << '\n'
                << "dead frames: " << stats.deadFrames << '\n'
                << "file size: " << stats.fileSize << " bytes\n";
    return 0;
}

// Returns 0 only when the valid part reaches the end of the file; a missing box, an unreadable one
// and a damaged tail all give 1.
int verify(const QString& directory, const QString& name, Console console) {
    const BoxFiles files{directory, normalisedBoxName(name)};
    const BoxVerifyReport report = verifyBox(*systemFileSystem(), files);
    if (!report.exists) {
        console.out << "no box \"" << files.name << "\" in " << directory << '\n';
        return 1;
    }
    const LoadOutcome& outcome = report.outcome;
    console.out << "file: " << report.file << " (" << outcome.fileSize << " bytes)\n";
    if (report.file == files.compaction())
        console.out << "note: only the compaction file exists; opening renames it to the box\n";
    if (report.leftoverCompaction)
        console.out << "note: a left-over compaction file exists; opening removes it\n";
    // Tested before the tail, because such a box is set aside whole and the cut reported further
    // down does not apply to it.
    if (outcome.unreadable) {
        console.out << "first bad frame: byte " << outcome.unreadableOffset
                    << ": valid checksum, but " << *outcome.unreadable << '\n'
                    << "the box cannot be opened: the program sets it aside as " << files.name
                    << ".unreadable-<UTC time>.box and starts a fresh one\n";
        return 1;
    }
    console.out << "frames: " << outcome.frames << ", live keys: " << report.liveKeys
                << ", dead frames: " << report.deadFrames << '\n';
    if (outcome.validEnd == outcome.fileSize) {
        console.out << "no bad frame\n";
        return 0;
    }
    if (outcome.batchCut)
        console.out << "first bad frame: byte " << outcome.validEnd
                    << ": a batch whose write was interrupted\n";
    else
        console.out << "first bad frame: byte " << outcome.stopOffset << ": "
                    << boxframe::describe(*outcome.stop) << '\n';
    // With a file of 1000 bytes and validEnd 940, this reports 60 bytes cut from byte 940.
    console.out << "opening cuts " << (outcome.fileSize - outcome.validEnd) << " bytes from byte "
                << outcome.validEnd << " (kept in a side file)\n";
    return 1;
}

int run(const QStringList& args, Console console) {
    QStringList positional;
    bool textKey = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            console.out << usage;
            return 0;
        }
        // Taken out before the words are counted, so the option may stand anywhere. Other words,
        // even unknown options, stay positional.
        if (arg == QLatin1String("--text-key"))
            textKey = true;
        else
            positional << arg;
    }
    // The counts include the command word itself: put, DIR, BOX, KEY and JSON make 5. The exact
    // match below is what keeps the later positional[...] accesses in range.
    static const std::map<QString, int> argumentCounts = {
        {QStringLiteral("dump"), 3},  {QStringLiteral("put"), 5},    {QStringLiteral("delete"), 4},
        {QStringLiteral("stats"), 3}, {QStringLiteral("verify"), 3}, {QStringLiteral("compact"), 3},
    };
    const auto command =
        positional.isEmpty() ? argumentCounts.end() : argumentCounts.find(positional.first());
    if (command == argumentCounts.end() || positional.size() != command->second) {
        console.err << usage;
        return 2;
    }
    const QString& name = command->first;
    const QString& directory = positional[1];
    const QString& boxName = positional[2];
    // Must come before the store is opened, since opening would repair the very tail that verify
    // is to report.
    if (name == QLatin1String("verify"))
        return verify(directory, boxName, console);

    // Arguments are checked before the box is opened, so a wrong one changes nothing.
    std::optional<BoxKey> key;
    BoxValue value;
    if (name == QLatin1String("put") || name == QLatin1String("delete"))
        key = parseKey(positional[3], textKey);
    if (name == QLatin1String("put")) {
        try {
            value = BoxValue::parse(positional[4].toStdString());
        } catch (const BoxValue::parse_error& error) {
            console.err << "not valid JSON: " << error.what() << '\n';
            return 2;
        }
    }

    BoxStore store(directory);
    Box& box = store.open(boxName);
    // Stays 0 for compact, put and delete, whose failures show as exceptions rather than as a
    // code.
    int code = 0;
    if (name == QLatin1String("dump"))
        code = dump(box, console);
    else if (name == QLatin1String("stats"))
        code = stats(box, console);
    else if (name == QLatin1String("compact"))
        box.compact();
    else if (name == QLatin1String("put"))
        box.put(*key, std::move(value)).waitForAccepted();
    else if (name == QLatin1String("delete"))
        box.remove(*key).waitForAccepted();
    // Closed here rather than left to the destructor, so that a BoxError from closing would still
    // reach runCommand and change the exit code.
    store.closeAll();
    return code;
}

} // namespace

int runCommand(const QStringList& arguments, Console console) {
    try {
        return run(arguments, console);
    } catch (const BoxError& error) {
        console.err << error.text() << '\n';
        // BadKey counts as bad usage: the key 4294967296 ends with 2, other BoxError kinds with 1.
        return error.kind == BoxError::Kind::BadKey ? 2 : 1;
    }
}
