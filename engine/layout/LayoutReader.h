#pragma once
// Builds node trees and timelines from the project's layout files (docs/layout-format.md): a
// JSON tree of typed nodes with an optional timeline. The game's "ui/....csb" files and the
// mini-games' "Minigames/....json" files are both this format, whatever their extension.
//
// Files are looked up through FileUtils and parsed once; the parsed document is kept for the
// whole run (purgeCache() drops it, e.g. after assets changed).
// Failures never throw and never crash:
// - a file found nowhere: null and one error line "layout: cannot find '<path>'";
// - a file that is not valid JSON (comments and trailing commas allowed; eng::json::parse, so a
//   broken byte-order mark, a NUL byte or nesting past its limit is invalid too): null and one
//   error line with the path, the byte offset and the parser's reason; a file whose top level is not an object or lacks
//   "root": null, logged;
// - a bad property value (wrong JSON type, out of range, unknown enum word): the default for that
//   property and a warning naming the file, the node and the key; an unknown node type: a plain
//   panel, warned; an unknown key: warned (keys starting with "_" are comments);
// - an embedded node file that is missing or broken: the embedding node stays, empty (logged);
//   embedding deeper than 16 files (a file embedding itself) stops there (logged).
// Ownership: the returned node / timeline is autoreleased.

#include <cstddef>
#include <string>

namespace eng {

class Node;
class Timeline;
namespace ui {
class Widget;
}

class LayoutReader {
public:
    // The node tree of the file's "root".
    static Node* createNode(const std::string& path);
    // Same, for a file whose root is a widget (the default root type is a panel); null and a log
    // line when the file fails or its root is a plain node.
    static ui::Widget* createWidget(const std::string& path);
    // The file's timeline at frame 0, paused; an empty timeline (no frames, no segments) when the
    // file has none. Null only when the file is missing or broken.
    static Timeline* createTimeline(const std::string& path);

    // The same from JSON text; `what` stands for the file name in log lines. Not cached.
    static Node* createNodeFromString(const std::string& json, const std::string& what);
    static Timeline* createTimelineFromString(const std::string& json, const std::string& what);

    static void purgeCache();
    static size_t getCachedFileCount();
};

}  // namespace eng
