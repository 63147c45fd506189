#pragma once
// Editor layouts: node trees with timelines, in the text format documented in
// assets/layouts/README.md, loaded by file name through the file utilities ("csb/gameplay.csb").
//
// A node with a custom class name is created by the reader registered under that name. A widget
// with a callback name is wired through the layout root's CallbackHandler, when the root is one.
// Loading is strict: a malformed file is a logged error naming the file and the fault, and a
// null result.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/ui/Widget.h"

namespace eng {

class Node;
class Timeline;

// What the root node of a layout implements to receive the widgets' handlers by name. An empty
// function attaches nothing.
class CallbackHandler {
  public:
    virtual ~CallbackHandler() = default;
    virtual ui::TouchCallback onLocateTouchCallback(const std::string& callbackName) = 0;
    virtual ui::ClickCallback onLocateClickCallback(const std::string& callbackName) = 0;
    virtual ui::EventCallback onLocateEventCallback(const std::string& callbackName) = 0;
};

// The serialised options of one layout node, as a reader receives them: "type", "tag", "name",
// "x", "y", "anchorX", ... (see the format's README). `applyNodeProperties` applies the common
// ones to any node.
using NodeOptions = ValueMap;

class NodeReader {
  public:
    virtual ~NodeReader() = default;
    // Creates the node (autoreleased) and applies the options, or returns null.
    virtual Node* createNodeWithOptions(const NodeOptions& options) = 0;
};

class LayoutLoader {
  public:
    LayoutLoader();
    ~LayoutLoader();
    static LayoutLoader* getInstance();
    static void destroyInstance();

    // The reader is not owned (readers are singletons of the game).
    void registerReader(const std::string& className, NodeReader* reader);
    // Forgets `reader` under every name it is registered by, before it is deleted; nothing when
    // there is no loader (it is not made for this).
    static void forgetReader(const NodeReader* reader);
    NodeReader* getReader(const std::string& className) const;

    // The node tree of a layout file (autoreleased), or null.
    static Node* createNode(const std::string& file);
    // A fresh timeline of the layout file (autoreleased), or null when it has none or fails.
    static Timeline* createTimeline(const std::string& file);
    // Reads and checks the layout file now, so that a screen made of it later does not (a scene
    // change, where a frame may take longer, can do it for a screen that comes in mid-scene).
    static bool preload(const std::string& file);
    // Both from text (tests, fuzzing); `nameForLog` names it in errors.
    Node* createNodeFromText(const std::string& text, const std::string& nameForLog);
    Timeline* createTimelineFromText(const std::string& text, const std::string& nameForLog);

    // Position, anchor, size, scale, rotation, visibility, opacity, colour, tag, name, pins.
    static void applyNodeProperties(Node* node, const NodeOptions& options);

  private:
    // A layout file's checked contents, kept by full path: a screen, its timeline and the timelines
    // its buttons play come from one file, which is then parsed once.
    struct ParsedFile;
    const ParsedFile* parsedFile(const std::string& file);

    std::map<std::string, NodeReader*> m_readers;
    std::map<std::string, std::unique_ptr<ParsedFile>> m_parsed;
};

}  // namespace eng
