// The layout loader: JSON layout files (format in assets/layouts/README.md) to node trees and
// timelines. Every check happens before anything is built, so a bad file builds nothing.
#include "engine/layout/Layout.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widgets.h"

namespace eng {

namespace {

using JValue = rapidjson::Value;
using ui::TextureResType;

// Bounds the recursion of parseNode, buildNode and toValue, so a hostile or broken nesting cannot
// exhaust the stack. The outermost level is depth 0 and the tests read `depth > kMaxDepth`, so
// depth 64 still passes and 65 is refused. Values inside "custom" start again from 0, whatever the
// depth of their node.
constexpr int kMaxDepth = 64;
// Geometry beyond this is a broken file, and keeping numbers small keeps every later float
// conversion defined.
constexpr double kMaxNumber = 1e7;

// What a failed check throws; parseOrLog catches it and makes one log line of it. `where` is a
// path such as root(tag 5)/children[0]. It may be empty, and then the line holds just the file
// name and `what`.
struct Fault {
    std::string where, what;
};

// Being [[noreturn]], it lets the checks dereference a pointer right after the null test that
// calls it, and lets oneOf end without a return statement.
[[noreturn]] void fault(const std::string& where, const std::string& what) { throw Fault{where, what}; }

// A new type needs an entry in kTypes (its spelling in the file), one in the `own` table of
// keysFor and a case in buildTyped. Without the `own` entry, keysFor throws std::out_of_range,
// which parseOrLog does not catch.
enum class Type { NODE, SPRITE, BUTTON, IMAGEVIEW, TEXT, TEXTBMFONT, PANEL, LISTVIEW };

const std::pair<const char*, Type> kTypes[] = {
    {"Node", Type::NODE},           {"Sprite", Type::SPRITE},     {"Button", Type::BUTTON},
    {"ImageView", Type::IMAGEVIEW}, {"Text", Type::TEXT},         {"TextBMFont", Type::TEXTBMFONT},
    {"Panel", Type::PANEL},         {"ListView", Type::LISTVIEW},
};

// Written as an exclusion: a type added to the enum counts as a widget unless it is named here. It
// then accepts the widget keys, may be a list view item and goes through checkWidget.
bool isWidget(Type t) { return t != Type::NODE && t != Type::SPRITE; }

// The allowed keys are the common ones, plus the widget ones for widget types, plus the type's
// own. A Sprite therefore takes "flipX" but not "callback", and a Button the reverse.
const std::set<std::string>& keysFor(Type t) {
    static const std::set<std::string> common = {
        "type",     "tag",     "name",    "actionTag", "position", "anchor",      "size",   "scale",
        "rotation", "visible", "opacity", "color",     "zOrder",   "customClass", "custom", "children"};
    static const std::set<std::string> widget = {"touchEnabled", "swallowTouches", "enabled",
                                                 "bright",       "callback",       "pins"};
    static const std::map<Type, std::set<std::string>> own = {
        {Type::NODE, {}},
        {Type::SPRITE, {"image", "flipX", "flipY", "blend"}},
        {Type::IMAGEVIEW, {"image"}},
        {Type::BUTTON, {"normal", "pressed", "disabled", "title", "zoomOnPress"}},
        {Type::TEXT, {"text", "font", "fontSize", "textColor", "align", "outline", "areaWidth"}},
        {Type::TEXTBMFONT, {"text", "fnt"}},
        {Type::PANEL, {"background", "bgColor", "bgOpacity", "clipping"}},
        {Type::LISTVIEW, {"background", "bgColor", "bgOpacity", "clipping", "itemsMargin", "direction"}},
    };
    // Each type's set is put together on first use and kept. The result is a reference into this
    // map, which stays good as the map grows because std::map does not move its elements.
    static std::map<Type, std::set<std::string>> all;
    auto it = all.find(t);
    if (it != all.end()) return it->second;
    std::set<std::string> keys = common;
    if (isWidget(t)) keys.insert(widget.begin(), widget.end());
    keys.insert(own.at(t).begin(), own.at(t).end());
    return all.emplace(t, std::move(keys)).first->second;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// --- checks -------------------------------------------------------------------------------------

void checkKeys(const JValue& obj, const std::set<std::string>& allowed, const std::string& where) {
    // RapidJSON keeps repeated members, and FindMember returns the first of them. Without this set
    // a second "position" in one object would be ignored silently instead of being reported.
    std::set<std::string> seen;
    for (auto m = obj.MemberBegin(); m != obj.MemberEnd(); ++m) {
        std::string key(m->name.GetString(), m->name.GetStringLength());
        if (!allowed.count(key)) fault(where, "unknown key " + quoted(key));
        if (!seen.insert(key).second) fault(where, "key " + quoted(key) + " given twice");
    }
}

// Null means the key is absent. A key present with a JSON null still gives a pointer, so it goes
// on to the type checks and fails there rather than counting as left out.
const JValue* member(const JValue& obj, const char* key) {
    auto m = obj.FindMember(key);
    return m == obj.MemberEnd() ? nullptr : &m->value;
}

// The limit is inclusive and applies to both signs: 1e7 and -1e7 pass, 10000001 does not. The
// callers narrow the result to float, which this bound keeps well inside float's range.
double number(const JValue& v, const std::string& where, const std::string& what) {
    if (!v.IsNumber()) fault(where, what + " must be a number");
    double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > kMaxNumber) fault(where, what + " is out of range");
    return d;
}

int integer(const JValue& v, const std::string& where, const std::string& what, long lo, long hi) {
    // A number written with a fraction is refused even when it is whole: 5 passes, 5.0 does not,
    // because RapidJSON stores the latter as a double.
    if (!v.IsInt64()) fault(where, what + " must be an integer");
    int64_t i = v.GetInt64();
    if (i < lo || i > hi)
        fault(where, what + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    // The cast loses nothing as long as `lo` and `hi` lie within int. Keep to that when adding a
    // call; the widest range used here is INT32_MIN to INT32_MAX.
    return static_cast<int>(i);
}

bool boolean(const JValue& v, const std::string& where, const std::string& what) {
    if (!v.IsBool()) fault(where, what + " must be true or false");
    return v.GetBool();
}

std::string string(const JValue& v, const std::string& where, const std::string& what,
                   bool nonEmpty = false) {
    if (!v.IsString()) fault(where, what + " must be a string");
    // The length is passed along so that a string holding an escaped zero character is kept whole
    // instead of being cut at it.
    std::string s(v.GetString(), v.GetStringLength());
    if (nonEmpty && s.empty()) fault(where, what + " must not be empty");
    return s;
}

// Returns the matching choice as a string for the caller to compare again. The choices it passed
// over are gathered on the way, so a failure can list them all: "blend" must be one of "alpha",
// "additive".
std::string oneOf(const JValue& v, const std::string& where, const std::string& what,
                  std::initializer_list<const char*> choices) {
    std::string s = string(v, where, what);
    std::string list;
    for (const char* c : choices) {
        if (s == c) return s;
        list += (list.empty() ? "" : ", ") + quoted(c);
    }
    fault(where, what + " must be one of " + list);
}

Vec2 vec2(const JValue& v, const std::string& where, const std::string& what) {
    // The shape is tested before the elements are read, since indexing v[1] is valid only in an
    // array of at least two. The range of each element is then checked by number().
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
        fault(where, what + " must be [number, number]");
    return Vec2(static_cast<float>(number(v[0], where, what)), static_cast<float>(number(v[1], where, what)));
}

// A number or [x, y].
Vec2 scalarOrVec2(const JValue& v, const std::string& where, const std::string& what) {
    // A single number stands for both axes, so "scale": 2 gives (2, 2), the same as [2, 2].
    if (v.IsNumber()) {
        float s = static_cast<float>(number(v, where, what));
        return Vec2(s, s);
    }
    if (!v.IsArray()) fault(where, what + " must be a number or [number, number]");
    return vec2(v, where, what);
}

Color4B colour(const JValue& v, const std::string& where, const std::string& what, bool alphaAllowed) {
    bool sizeOk = v.IsArray() && (v.Size() == 3 || (alphaAllowed && v.Size() == 4));
    if (!sizeOk)
        fault(where, what + (alphaAllowed ? " must be [r, g, b] or [r, g, b, a]" : " must be [r, g, b]"));
    // Alpha starts at 255, so a three-part colour is opaque: [255, 0, 0] becomes (255, 0, 0, 255).
    // The size test above keeps the loop within these four slots.
    uint8_t c[4] = {255, 255, 255, 255};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
        c[i] = static_cast<uint8_t>(integer(v[i], where, what + " components", 0, 255));
    return Color4B(c[0], c[1], c[2], c[3]);
}

struct Picture {
    std::string file;
    TextureResType type = TextureResType::LOCAL;
};

// Both the check and the conversion of a picture object. checkOwn uses it for its faults alone and
// drops the result; Builder reads the same JSON again through pic(), so the two must agree on the
// default for "res".
Picture picture(const JValue& v, const std::string& where, const std::string& what) {
    if (!v.IsObject()) fault(where, what + " must be an object { \"file\": ..., \"res\": ... }");
    checkKeys(v, {"file", "res"}, where + "/" + what);
    const JValue* file = member(v, "file");
    if (!file) fault(where, what + " has no \"file\"");
    Picture p;
    p.file = string(*file, where, what + "/file", true);
    // Without "res" the picture is a file of its own; "frame" makes the name that of a sprite
    // frame, to be found in the sprite frame cache.
    if (const JValue* res = member(v, "res"))
        p.type = oneOf(*res, where, what + "/res", {"file", "frame"}) == "frame" ? TextureResType::PLIST
                                                                                 : TextureResType::LOCAL;
    return p;
}

// Copies free-form "custom" data for the custom readers. Its keys are not checked, so a key
// repeated inside it is no fault: the later value replaces the earlier one. A JSON null becomes a
// default-made Value.
Value toValue(const JValue& v, const std::string& where, int depth) {
    if (depth > kMaxDepth) fault(where, "\"custom\" is nested too deeply");
    if (v.IsBool()) return Value(v.GetBool());
    // Tested before IsNumber so that whole numbers stay ints. They also escape the kMaxNumber
    // limit: 20000000 is kept as an int, while 3000000000 does not fit an int, goes through
    // number() and is refused.
    if (v.IsInt()) return Value(v.GetInt());
    if (v.IsNumber()) return Value(number(v, where, "a \"custom\" number"));
    if (v.IsString()) return Value(std::string(v.GetString(), v.GetStringLength()));
    if (v.IsArray()) {
        ValueVector out;
        for (const JValue& e : v.GetArray()) out.push_back(toValue(e, where, depth + 1));
        return Value(out);
    }
    if (v.IsObject()) {
        ValueMap out;
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
            out[std::string(m->name.GetString(), m->name.GetStringLength())] =
                toValue(m->value, where, depth + 1);
        return Value(out);
    }
    return Value();
}

// --- the parsed file ----------------------------------------------------------------------------

struct NodeDraft {
    // A node is kept in two forms. `options` holds the flat values that applyNodeProperties and
    // the custom readers take, and `json` leads back to the source object for the type-specific
    // and widget values, which Builder reads directly.
    Type type = Type::NODE;
    std::string where;
    const JValue* json = nullptr;  // into the document, which outlives the draft
    // Empty means that no custom class was given. parseNode refuses an empty string in the file,
    // so the two cases cannot be mixed up.
    std::string customClass;
    NodeOptions options;
    std::vector<NodeDraft> children;
};

struct Sheet {
    std::string plist, texture;
};

// Reads the text in one pass of parse() and then serves as the read-only source for Builder. It
// must live as long as anything that uses its drafts, because they point into m_doc. After a throw
// it may be half filled, and the callers discard it.
class Parser {
  public:
    explicit Parser(std::string file) : m_file(std::move(file)) {}

    // Parses and checks the whole file; throws Fault.
    void parse(const std::string& text) {
        if (text.empty()) fault("", "empty or unreadable file");
        constexpr unsigned flags = rapidjson::kParseCommentsFlag | rapidjson::kParseIterativeFlag;
        m_doc.Parse<flags>(text.data(), text.size());
        if (m_doc.HasParseError()) {
            size_t offset = m_doc.GetErrorOffset(), line = 1, col = 1;
            for (size_t i = 0; i < offset && i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    col = 1;
                } else {
                    ++col;
                }
            }
            fault("line " + std::to_string(line) + " column " + std::to_string(col),
                  rapidjson::GetParseError_En(m_doc.GetParseError()));
        }
        if (!m_doc.IsObject()) fault("", "the file must hold one JSON object");
        // Runs before the members are read, so a misspelt optional part, such as "timelines", is
        // an error and not a layout that quietly lacks its timeline.
        checkKeys(m_doc, {"format", "version", "sheets", "root", "timeline"}, "file");
        const JValue* format = member(m_doc, "format");
        if (!format || !format->IsString() || std::string(format->GetString()) != "bootbrawl-layout")
            fault("file", "\"format\" must be \"bootbrawl-layout\"");
        const JValue* version = member(m_doc, "version");
        if (!version || !version->IsInt() || version->GetInt() != 1) fault("file", "\"version\" must be 1");
        if (const JValue* sheets = member(m_doc, "sheets")) parseSheets(*sheets);
        const JValue* root = member(m_doc, "root");
        if (!root) fault("file", "no \"root\" node");
        // Must come before the timeline: parseNode fills m_actionTags, and parseTrack refuses a
        // track whose number is not in it.
        m_root = parseNode(*root, "root", 0, false);
        if (const JValue* timeline = member(m_doc, "timeline")) m_timeline = parseTimeline(*timeline);
    }

    const std::string& file() const { return m_file; }
    const std::vector<Sheet>& sheets() const { return m_sheets; }
    const NodeDraft& root() const { return m_root; }
    // Null when the file has no timeline. The parser keeps its own hold on it, so callers that
    // give it away hand out a clone.
    Timeline* timeline() const { return m_timeline.get(); }

  private:
    void parseSheets(const JValue& v) {
        if (!v.IsArray()) fault("sheets", "must be an array");
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            std::string where = "sheets[" + std::to_string(i) + "]";
            const JValue& s = v[i];
            if (!s.IsObject()) fault(where, "must be an object { \"plist\": ..., \"texture\": ... }");
            checkKeys(s, {"plist", "texture"}, where);
            const JValue* plist = member(s, "plist");
            if (!plist) fault(where, "has no \"plist\"");
            Sheet sheet;
            // "texture" may be left out, and the sheet's texture name then stays empty.
            // Builder::loadSheet takes the empty name as the sign to pass the plist alone, which
            // is why an empty string written in the file is refused.
            sheet.plist = string(*plist, where, "\"plist\"", true);
            if (const JValue* tex = member(s, "texture"))
                sheet.texture = string(*tex, where, "\"texture\"", true);
            m_sheets.push_back(sheet);
        }
    }

    // Turns one node and, by recursion, its children into drafts. `where` is taken by value
    // because the node's tag is added to it, and the longer form is passed down to the children.
    // `mustBeWidget` is set for the direct children of a list view.
    NodeDraft parseNode(const JValue& v, std::string where, int depth, bool mustBeWidget) {
        if (depth > kMaxDepth)
            fault(where, "nodes are nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!v.IsObject()) fault(where, "a node must be an object");
        NodeDraft draft;
        // Points into m_doc, whose values are not changed after parsing, so the pointer holds for
        // the parser's life.
        draft.json = &v;
        const JValue* type = member(v, "type");
        if (!type) fault(where, "node has no \"type\"");
        // The type is read ahead of checkKeys because the set of allowed keys depends on it. An
        // unknown type is therefore reported before any unknown key of the same node.
        std::string typeName = string(*type, where, "\"type\"");
        bool known = false;
        for (const auto& [name, t] : kTypes)
            if (typeName == name) {
                draft.type = t;
                known = true;
            }
        if (!known) fault(where, "unknown node type " + quoted(typeName));
        if (mustBeWidget && !isWidget(draft.type))
            fault(where, "a list view item must be a widget, not a " + typeName);
        NodeOptions& o = draft.options;
        // Kept in the options for the custom readers, and for buildNode, which names the type in
        // its warnings and relies on the entry being there.
        o["type"] = typeName;
        // Read early so that later faults name the tag: the second child of a root tagged 5 is
        // reported as root(tag 5)/children[1]. A problem with the tag itself is still reported
        // under the path without it.
        if (const JValue* tag = member(v, "tag")) {
            int t = integer(*tag, where, "\"tag\"", INT32_MIN, INT32_MAX);
            o["tag"] = t;
            where += "(tag " + std::to_string(t) + ")";
        }
        draft.where = where;
        checkKeys(v, keysFor(draft.type), where);

        if (const JValue* name = member(v, "name")) o["name"] = string(*name, where, "\"name\"");
        if (const JValue* at = member(v, "actionTag")) {
            int id = integer(*at, where, "\"actionTag\"", 1, INT32_MAX);
            // Tracks address nodes by this number, so it must be unique in the whole file and not
            // just among siblings. Zero and negative numbers are refused.
            if (!m_actionTags.insert(id).second)
                fault(where, "\"actionTag\" " + std::to_string(id) + " used twice");
            o["actionTag"] = id;
        }
        // Splits a pair into two flat options, "position": [10, 20] becoming x = 10 and y = 20.
        // When the key is absent neither option is written, which leaves the node's own default in
        // place later.
        auto putVec = [&](const char* key, const char* kx, const char* ky, bool scalarOk) {
            if (const JValue* p = member(v, key)) {
                Vec2 x = scalarOk ? scalarOrVec2(*p, where, quoted(key)) : vec2(*p, where, quoted(key));
                o[kx] = x.x;
                o[ky] = x.y;
            }
        };
        putVec("position", "x", "y", false);
        putVec("anchor", "anchorX", "anchorY", false);
        putVec("size", "width", "height", false);
        putVec("scale", "scaleX", "scaleY", true);
        // The test for `p` comes first for a reason: indexing the options with a missing key would
        // add an empty width, and applyNodeProperties takes a key's presence to mean that a value
        // was given.
        if (const JValue* p = member(v, "size"); p && (o["width"].asFloat() < 0 || o["height"].asFloat() < 0))
            fault(where, "\"size\" must not be negative");
        if (const JValue* r = member(v, "rotation"))
            o["rotation"] = static_cast<float>(number(*r, where, "\"rotation\""));
        if (const JValue* b = member(v, "visible")) o["visible"] = boolean(*b, where, "\"visible\"");
        if (const JValue* op = member(v, "opacity"))
            o["opacity"] = integer(*op, where, "\"opacity\"", 0, 255);
        if (const JValue* c = member(v, "color")) {
            Color4B col = colour(*c, where, "\"color\"", false);
            // Stored as ints, one option per component, since applyNodeProperties reads them back
            // with asInt(). Alpha is not accepted here; transparency has its own "opacity" key.
            o["colorR"] = int(col.r);
            o["colorG"] = int(col.g);
            o["colorB"] = int(col.b);
        }
        if (const JValue* z = member(v, "zOrder"))
            o["zOrder"] = integer(*z, where, "\"zOrder\"", INT32_MIN, INT32_MAX);
        if (const JValue* cc = member(v, "customClass")) {
            draft.customClass = string(*cc, where, "\"customClass\"", true);
            o["customClass"] = draft.customClass;
        }
        if (const JValue* custom = member(v, "custom")) {
            if (!custom->IsObject()) fault(where, "\"custom\" must be an object");
            o["custom"] = toValue(*custom, where, 0);
        }
        if (isWidget(draft.type)) checkWidget(v, where, o);
        checkOwn(draft.type, v, where);

        if (const JValue* children = member(v, "children")) {
            if (!children->IsArray()) fault(where, "\"children\" must be an array");
            // Children are parsed after their parent's own values, so the first fault met in file
            // structure order, parent before child, is the one reported; parsing stops there.
            for (rapidjson::SizeType i = 0; i < children->Size(); ++i)
                draft.children.push_back(parseNode((*children)[i],
                                                   where + "/children[" + std::to_string(i) + "]", depth + 1,
                                                   draft.type == Type::LISTVIEW));
        }
        return draft;
    }

    // The four switches and the callback are only checked here and are read from the JSON again by
    // applyWidget. The pins are also written to `o`, because applyNodeProperties is what applies
    // them.
    void checkWidget(const JValue& v, const std::string& where, NodeOptions& o) {
        for (const char* key : {"touchEnabled", "swallowTouches", "enabled", "bright"})
            if (const JValue* b = member(v, key)) boolean(*b, where, quoted(key));
        if (const JValue* cb = member(v, "callback")) {
            if (!cb->IsObject())
                fault(where, "\"callback\" must be an object { \"name\": ..., \"type\": ... }");
            checkKeys(*cb, {"name", "type"}, where + "/callback");
            const JValue* name = member(*cb, "name");
            if (!name) fault(where, "\"callback\" has no \"name\"");
            string(*name, where, "\"callback\" name", true);
            if (const JValue* type = member(*cb, "type"))
                oneOf(*type, where, "\"callback\" type", {"Touch", "Click", "Event"});
        }
        if (const JValue* pins = member(v, "pins")) {
            if (!pins->IsObject()) fault(where, "\"pins\" must be an object");
            std::string pw = where + "/pins";
            checkKeys(
                *pins,
                {"left", "right", "top", "bottom", "stretchWidth", "stretchHeight", "percentX", "percentY"},
                pw);
            // The option names differ from the file's keys so that the flat options stay clear
            // about what they are: "left": 12 becomes pinLeft = 12. Negative margins are refused,
            // which leaves -1 free to mean "not given" in applyNodeProperties.
            const std::pair<const char*, const char*> margins[] = {
                {"left", "pinLeft"}, {"right", "pinRight"}, {"top", "pinTop"}, {"bottom", "pinBottom"}};
            for (const auto& [key, opt] : margins)
                if (const JValue* m = member(*pins, key)) {
                    double d = number(*m, pw, quoted(key));
                    if (d < 0) fault(pw, quoted(key) + " must not be negative");
                    o[opt] = static_cast<float>(d);
                }
            for (const char* key : {"stretchWidth", "stretchHeight"})
                if (const JValue* b = member(*pins, key)) o[key] = boolean(*b, pw, quoted(key));
            for (const char* key : {"percentX", "percentY"})
                if (const JValue* p = member(*pins, key))
                    o[key] = static_cast<float>(number(*p, pw, quoted(key)));
        }
    }

    // Checks whichever of the type-specific keys are present without asking which type they belong
    // to; checkKeys has already refused those foreign to this node. A new key needs its check here
    // as well as its entry in keysFor, because Builder reads the value without testing it.
    void checkOwn(Type type, const JValue& v, const std::string& where) {
        for (const char* key : {"image", "normal", "pressed", "disabled", "background"})
            if (const JValue* p = member(v, key)) picture(*p, where, quoted(key));
        for (const char* key : {"flipX", "flipY", "zoomOnPress", "clipping"})
            if (const JValue* b = member(v, key)) boolean(*b, where, quoted(key));
        if (const JValue* b = member(v, "blend")) oneOf(*b, where, "\"blend\"", {"alpha", "additive"});
        for (const char* key : {"text", "font"})
            if (const JValue* s = member(v, key)) string(*s, where, quoted(key));
        if (const JValue* f = member(v, "fnt")) string(*f, where, "\"fnt\"", true);
        // The condition does two things: number() throws for a value that is no number or out of
        // range, and what remains is compared with zero. With the key absent, `s` is null and
        // nothing is read.
        if (const JValue* s = member(v, "fontSize"); s && number(*s, where, "\"fontSize\"") <= 0)
            fault(where, "\"fontSize\" must be positive");
        if (const JValue* c = member(v, "textColor")) colour(*c, where, "\"textColor\"", true);
        if (const JValue* a = member(v, "align")) oneOf(*a, where, "\"align\"", {"left", "center", "right"});
        if (const JValue* ol = member(v, "outline")) {
            if (!ol->IsObject())
                fault(where, "\"outline\" must be an object { \"color\": ..., \"size\": ... }");
            checkKeys(*ol, {"color", "size"}, where + "/outline");
            if (const JValue* c = member(*ol, "color")) colour(*c, where, "\"outline\" color", true);
            if (const JValue* s = member(*ol, "size")) integer(*s, where, "\"outline\" size", 0, 64);
        }
        if (const JValue* w = member(v, "areaWidth"); w && number(*w, where, "\"areaWidth\"") < 0)
            fault(where, "\"areaWidth\" must not be negative");
        if (const JValue* c = member(v, "bgColor")) colour(*c, where, "\"bgColor\"", false);
        if (const JValue* o = member(v, "bgOpacity")) integer(*o, where, "\"bgOpacity\"", 0, 255);
        if (const JValue* m = member(v, "itemsMargin")) number(*m, where, "\"itemsMargin\"");
        if (const JValue* d = member(v, "direction")) oneOf(*d, where, "\"direction\"", {"horizontal"});
        if (const JValue* t = member(v, "title")) {
            if (!t->IsObject()) fault(where, "\"title\" must be an object");
            std::string tw = where + "/title";
            // The title has a key set of its own, and its "color" is three-part, unlike a Text's
            // "textColor", which may carry alpha.
            checkKeys(*t, {"text", "font", "fontSize", "color"}, tw);
            for (const char* key : {"text", "font"})
                if (const JValue* s = member(*t, key)) string(*s, tw, quoted(key));
            if (const JValue* s = member(*t, "fontSize"); s && number(*s, tw, "\"fontSize\"") <= 0)
                fault(tw, "\"fontSize\" must be positive");
            if (const JValue* c = member(*t, "color")) colour(*c, tw, "\"color\"", false);
        }
        (void)type;
    }

    RefPtr<Timeline> parseTimeline(const JValue& v) {
        const std::string where = "timeline";
        if (!v.IsObject()) fault(where, "must be an object");
        checkKeys(v, {"frameRate", "duration", "tracks"}, where);
        // Frames per second when the file names none. A given rate must be above 0 and may be as
        // high as 1000.
        float rate = 60;
        if (const JValue* r = member(v, "frameRate")) {
            double d = number(*r, where, "\"frameRate\"");
            if (d <= 0 || d > 1000) fault(where, "\"frameRate\" must be above 0 and at most 1000");
            rate = static_cast<float>(d);
        }
        const JValue* dur = member(v, "duration");
        if (!dur) fault(where, "has no \"duration\"");
        // Counted in frames, as the key frames are. Zero is accepted; a track can then hold just
        // one key, at frame 0.
        int duration = integer(*dur, where, "\"duration\"", 0, 1000000);
        // Held by a RefPtr while the tracks are parsed, so that a fault thrown from parseTrack
        // releases the unfinished timeline.
        RefPtr<Timeline> timeline(Timeline::create(rate, duration));
        if (const JValue* tracks = member(v, "tracks")) {
            if (!tracks->IsArray()) fault(where, "\"tracks\" must be an array");
            for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i)
                timeline->addTrack(
                    parseTrack((*tracks)[i], where + "/tracks[" + std::to_string(i) + "]", duration));
        }
        return timeline;
    }

    Timeline::Track parseTrack(const JValue& v, const std::string& where, int duration) {
        if (!v.IsObject()) fault(where, "a track must be an object");
        checkKeys(v, {"actionTag", "property", "keys"}, where);
        const JValue* at = member(v, "actionTag");
        const JValue* prop = member(v, "property");
        const JValue* keys = member(v, "keys");
        if (!at || !prop || !keys) fault(where, "a track needs \"actionTag\", \"property\" and \"keys\"");
        Timeline::Track track;
        track.actionTag = integer(*at, where, "\"actionTag\"", 1, INT32_MAX);
        // A track for a number no node carries would animate nothing, so it is treated as an error
        // in the file. This depends on the node tree having been parsed already.
        if (!m_actionTags.count(track.actionTag))
            fault(where, "no node has \"actionTag\" " + std::to_string(track.actionTag));
        std::string p = oneOf(*prop, where, "\"property\"",
                              {"position", "scale", "rotation", "opacity", "visible", "frame", "event"});
        using P = Timeline::Property;
        track.property = p == "position"   ? P::POSITION
                         : p == "scale"    ? P::SCALE
                         : p == "rotation" ? P::ROTATION
                         : p == "opacity"  ? P::OPACITY
                         : p == "visible"  ? P::VISIBLE
                         : p == "frame"    ? P::FRAME
                                           : P::EVENT;
        if (!keys->IsArray() || keys->Empty()) fault(where, "\"keys\" must be an array of at least one key");
        // One below the lowest legal frame, so a first key at 0 passes. Frames must then strictly
        // increase: 0, 10, 20 is accepted, while 0, 10, 10 fails at the third key. The last key
        // may lie on `duration` itself.
        int last = -1;
        for (rapidjson::SizeType i = 0; i < keys->Size(); ++i) {
            std::string kw = where + "/keys[" + std::to_string(i) + "]";
            const JValue& k = (*keys)[i];
            if (!k.IsObject()) fault(kw, "a key must be an object");
            checkKeys(k, {"frame", "value", "tween", "res"}, kw);
            const JValue* frame = member(k, "frame");
            const JValue* value = member(k, "value");
            if (!frame || !value) fault(kw, "a key needs \"frame\" and \"value\"");
            Timeline::Key key;
            key.frame = integer(*frame, kw, "\"frame\"", 0, duration);
            if (key.frame <= last) fault(kw, "key frames must increase");
            last = key.frame;
            // Without "tween" the key keeps whatever default Timeline::Key starts with. The final
            // branch of the chain stands for "easeInOut", the one choice left once oneOf has
            // passed the string.
            if (const JValue* tw = member(k, "tween")) {
                std::string t =
                    oneOf(*tw, kw, "\"tween\"", {"linear", "step", "easeIn", "easeOut", "easeInOut"});
                using T = Timeline::Tween;
                key.tween = t == "linear"    ? T::LINEAR
                            : t == "step"    ? T::STEP
                            : t == "easeIn"  ? T::EASE_IN
                            : t == "easeOut" ? T::EASE_OUT
                                             : T::EASE_IN_OUT;
            }
            const JValue* res = member(k, "res");
            // "res" is in the key set shared by all properties, so checkKeys lets it through and
            // it has to be refused here for the others.
            if (res && track.property != P::FRAME) fault(kw, "\"res\" belongs to \"frame\" keys only");
            // Packs the value into the generic fields of the key: pairs use `a` and `b`, single
            // numbers and switches use `a` alone, and names go to `text`. Whatever reads the keys
            // must follow the same layout for each property.
            switch (track.property) {
                case P::POSITION: {
                    Vec2 pos = vec2(*value, kw, "\"value\"");
                    key.a = pos.x;
                    key.b = pos.y;
                    break;
                }
                case P::SCALE: {
                    Vec2 s = scalarOrVec2(*value, kw, "\"value\"");
                    key.a = s.x;
                    key.b = s.y;
                    break;
                }
                case P::ROTATION:
                    key.a = static_cast<float>(number(*value, kw, "\"value\""));
                    break;
                case P::OPACITY:
                    key.a = static_cast<float>(integer(*value, kw, "\"value\"", 0, 255));
                    break;
                case P::VISIBLE:
                    key.a = boolean(*value, kw, "\"value\"") ? 1.0f : 0.0f;
                    break;
                case P::FRAME:
                    key.text = string(*value, kw, "\"value\"", true);
                    // 1 marks a picture file and 0 a sprite frame. Leaving out "res" gives 0, a
                    // sprite frame, which is the opposite of picture(), where the default is a
                    // file.
                    key.a = res && oneOf(*res, kw, "\"res\"", {"file", "frame"}) == "file" ? 1.0f : 0.0f;
                    break;
                case P::EVENT:
                    key.text = string(*value, kw, "\"value\"", true);
                    break;
            }
            track.keys.push_back(key);
        }
        return track;
    }

    std::string m_file;
    rapidjson::Document m_doc;
    std::vector<Sheet> m_sheets;
    NodeDraft m_root;
    // Filled by parseNode and consulted by parseTrack.
    std::set<int> m_actionTags;
    RefPtr<Timeline> m_timeline;
};

// Parses `text` into `parser`; false (and the fault logged) when the text is rejected.
bool parseOrLog(Parser& parser, const std::string& text, const std::string& file) {
    // Catches Fault and nothing else, so an exception of another type passes on to the caller of
    // the loader.
    try {
        parser.parse(text);
        return true;
    } catch (const Fault& f) {
        if (f.where.empty())
            logWarning("layout error: %s: %s", file.c_str(), f.what.c_str());
        else
            logWarning("layout error: %s: %s: %s", file.c_str(), f.where.c_str(), f.what.c_str());
        return false;
    }
}

// --- building -----------------------------------------------------------------------------------

// Values of a checked node: every accessor may assume the checks passed.
const JValue* get(const NodeDraft& s, const char* key) { return member(*s.json, key); }
// These readers do no checking of their own. RapidJSON asserts when a value is read as the wrong
// type, so they must be used on keys that the parser has checked.
std::string str(const JValue& v) { return std::string(v.GetString(), v.GetStringLength()); }
float num(const JValue& v) { return static_cast<float>(v.GetDouble()); }

Color4B col(const JValue& v) {
    // Same default as in colour(): a fourth component left out means opaque. The array length was
    // limited to 4 by the check, which is what keeps the loop in bounds.
    uint8_t c[4] = {255, 255, 255, 255};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) c[i] = static_cast<uint8_t>(v[i].GetInt());
    return Color4B(c[0], c[1], c[2], c[3]);
}

Picture pic(const JValue& v) {
    Picture p;
    // Indexing a missing member is an error in RapidJSON; picture() has made sure that "file" is
    // there.
    p.file = str(v["file"]);
    const JValue* res = member(v, "res");
    p.type = res && str(*res) == "frame" ? TextureResType::PLIST : TextureResType::LOCAL;
    return p;
}

// Makes a new node tree from a checked Parser, of which it holds just a reference, so the parser
// must outlive it. Problems met here, such as a missing picture, sheet or reader, are logged and
// built around; they do not stop the build.
class Builder {
  public:
    Builder(const Parser& parsed, LayoutLoader& loader) : m_parsed(parsed), m_loader(loader) {}

    Node* build() {
        // Sheets go first because available() looks up sprite frames in the cache they fill.
        // Callbacks are connected last, when the whole tree stands and the root can be asked for
        // them.
        for (const Sheet& sheet : m_parsed.sheets()) loadSheet(sheet);
        Node* root = buildNode(m_parsed.root());
        wireCallbacks(root);
        return root;
    }

  private:
    void loadSheet(const Sheet& sheet) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // A sheet counts as loaded by its plist name alone, so a second layout naming the same
        // plist with another texture uses the frames already there.
        if (cache->isSpriteFramesWithFileLoaded(sheet.plist)) return;
        bool ok = sheet.texture.empty() ? cache->addSpriteFramesWithFile(sheet.plist)
                                        : cache->addSpriteFramesWithFile(sheet.plist, sheet.texture);
        if (!ok)
            logWarning("layout: %s: sheet \"%s\" did not load", m_parsed.file().c_str(), sheet.plist.c_str());
    }

    // Whether a picture can be shown; a missing one is logged with the layout and node it is for.
    bool available(const Picture& p, const NodeDraft& s) {
        // For a picture file this is not a mere question: addImage loads the texture and registers
        // it in the texture cache, so the widget or sprite that then uses the file finds it there.
        bool ok = p.type == TextureResType::PLIST
                      ? SpriteFrameCache::getInstance()->hasSpriteFrame(p.file)
                      : Director::getInstance()->getTextureCache()->addImage(p.file) != nullptr;
        if (!ok)
            logWarning("layout: %s: %s: missing picture \"%s\"", m_parsed.file().c_str(), s.where.c_str(),
                       p.file.c_str());
        return ok;
    }

    Sprite* buildSprite(const NodeDraft& s) {
        Sprite* sprite = nullptr;
        if (const JValue* image = get(s, "image")) {
            Picture p = pic(*image);
            if (available(p, s))
                sprite = p.type == TextureResType::PLIST
                             ? Sprite::createWithSpriteFrame(
                                   SpriteFrameCache::getInstance()->getSpriteFrameByName(p.file))
                             : Sprite::createWithTexture(
                                   Director::getInstance()->getTextureCache()->addImage(p.file));
        }
        // Reached without an image and with a missing one. An empty sprite keeps the node in the
        // tree, so its tag, its children and any track aimed at it still have something to act on.
        if (!sprite) sprite = Sprite::create();
        if (const JValue* f = get(s, "flipX")) sprite->setFlippedX(f->GetBool());
        if (const JValue* f = get(s, "flipY")) sprite->setFlippedY(f->GetBool());
        if (const JValue* b = get(s, "blend"))
            sprite->setBlend(str(*b) == "additive" ? Sprite::Blend::ADDITIVE : Sprite::Blend::ALPHA);
        return sprite;
    }

    ui::Button* buildButton(const NodeDraft& s) {
        ui::Button* b = ui::Button::create();
        for (const char* key : {"normal", "pressed", "disabled"}) {
            const JValue* v = get(s, key);
            // Each state is independent: one that is absent or whose picture is missing is
            // skipped, and the others are still loaded.
            if (!v) continue;
            Picture p = pic(*v);
            if (!available(p, s)) continue;
            // The first letter tells the three keys apart, so a further state added to the list
            // must not begin with n, p or d.
            if (key[0] == 'n') b->loadTextureNormal(p.file, p.type);
            if (key[0] == 'p') b->loadTexturePressed(p.file, p.type);
            if (key[0] == 'd') b->loadTextureDisabled(p.file, p.type);
        }
        if (const JValue* t = get(s, "title")) {
            if (const JValue* f = member(*t, "font")) b->setTitleFontName(str(*f));
            if (const JValue* f = member(*t, "fontSize")) b->setTitleFontSize(num(*f));
            if (const JValue* c = member(*t, "color")) {
                Color4B c4 = col(*c);
                b->setTitleColor(Color3B(c4.r, c4.g, c4.b));
            }
            if (const JValue* text = member(*t, "text")) b->setTitleText(str(*text));
        }
        if (const JValue* z = get(s, "zoomOnPress")) b->setPressedActionEnabled(z->GetBool());
        return b;
    }

    ui::Text* buildText(const NodeDraft& s) {
        ui::Text* t = ui::Text::create();
        if (const JValue* f = get(s, "font")) t->setFontName(str(*f));
        if (const JValue* f = get(s, "fontSize")) t->setFontSize(num(*f));
        if (const JValue* c = get(s, "textColor")) t->setTextColor(col(*c));
        if (const JValue* a = get(s, "align")) {
            std::string al = str(*a);
            t->setTextHorizontalAlignment(al == "center"  ? ui::TextHAlignment::CENTER
                                          : al == "right" ? ui::TextHAlignment::RIGHT
                                                          : ui::TextHAlignment::LEFT);
        }
        if (const JValue* o = get(s, "outline")) {
            const JValue* c = member(*o, "color");
            const JValue* n = member(*o, "size");
            // Either part may be left out: an empty outline object gives an opaque black outline
            // of size 1.
            t->enableOutline(c ? col(*c) : Color4B(0, 0, 0, 255), n ? n->GetInt() : 1);
        }
        if (const JValue* w = get(s, "areaWidth")) t->setTextAreaSize(Size(num(*w), 0));
        if (const JValue* text = get(s, "text")) t->setString(str(*text));
        return t;
    }

    // Shared by Panel and ListView. The colour type is switched to SOLID only when "bgColor" is
    // given, so a panel without it keeps the background type it was created with.
    void setupPanel(ui::Panel* p, const NodeDraft& s) {
        if (const JValue* c = get(s, "bgColor")) {
            Color4B c4 = col(*c);
            p->setBackGroundColorType(ui::Panel::BackGroundColorType::SOLID);
            p->setBackGroundColor(Color3B(c4.r, c4.g, c4.b));
        }
        if (const JValue* o = get(s, "bgOpacity"))
            p->setBackGroundColorOpacity(static_cast<uint8_t>(o->GetInt()));
        if (const JValue* bg = get(s, "background")) {
            Picture pc = pic(*bg);
            if (available(pc, s)) p->setBackGroundImage(pc.file, pc.type);
        }
        if (const JValue* c = get(s, "clipping")) p->setClippingEnabled(c->GetBool());
    }

    Node* buildTyped(const NodeDraft& s) {
        switch (s.type) {
            case Type::NODE:
                return Node::create();
            case Type::SPRITE:
                return buildSprite(s);
            case Type::BUTTON:
                return buildButton(s);
            case Type::IMAGEVIEW: {
                ui::ImageView* v = ui::ImageView::create();
                if (const JValue* image = get(s, "image")) {
                    Picture p = pic(*image);
                    if (available(p, s)) v->loadTexture(p.file, p.type);
                }
                return v;
            }
            case Type::TEXT:
                return buildText(s);
            case Type::TEXTBMFONT: {
                ui::TextBMFont* t = ui::TextBMFont::create();
                if (const JValue* f = get(s, "fnt")) t->setFntFile(str(*f));
                if (const JValue* text = get(s, "text")) t->setString(str(*text));
                return t;
            }
            case Type::PANEL: {
                ui::Panel* p = ui::Panel::create();
                setupPanel(p, s);
                return p;
            }
            case Type::LISTVIEW: {
                ui::ListView* l = ui::ListView::create();
                setupPanel(l, s);
                if (const JValue* m = get(s, "itemsMargin")) l->setItemsMargin(num(*m));
                return l;
            }
        }
        // Each enumerator returns from the switch above; this covers a value outside the enum and
        // gives the function a return on its last path.
        return Node::create();
    }

    // Builds a node, applies its values, then builds and attaches its children. A custom class is
    // tried first, and the plain type from the file takes over if there is no reader or the reader
    // returns null, so the result is not null on that account.
    Node* buildNode(const NodeDraft& s) {
        Node* node = nullptr;
        if (!s.customClass.empty()) {
            NodeReader* reader = m_loader.getReader(s.customClass);
            // The class may be registered under its own name or with "Reader" added: "Shop" looks
            // for Shop and then for ShopReader.
            if (!reader) reader = m_loader.getReader(s.customClass + "Reader");
            if (!reader)
                logWarning("layout: %s: %s: no reader for custom class \"%s\"; a plain %s stands in",
                           m_parsed.file().c_str(), s.where.c_str(), s.customClass.c_str(),
                           s.options.at("type").asString().c_str());
            else if (!(node = reader->createNodeWithOptions(s.options)))
                logWarning("layout: %s: %s: the reader of \"%s\" made no node; a plain %s stands in",
                           m_parsed.file().c_str(), s.where.c_str(), s.customClass.c_str(),
                           s.options.at("type").asString().c_str());
        }
        // Taken before the fallback below, so it is true just when a reader made the node.
        bool custom = node != nullptr;
        if (!node) {
            node = buildTyped(s);
            LayoutLoader::applyNodeProperties(node, s.options);
        } else if (auto it = s.options.find("actionTag"); it != s.options.end()) {
            // A reader receives all the options and applies what it wants of them, so
            // applyNodeProperties is not run on its node. The timeline id is set here all the
            // same, since tracks find their nodes by it.
            setTimelineId(node, it->second.asInt());
        }
        if (auto* w = dynamic_cast<ui::Widget*>(node)) applyWidget(w, s, custom);
        // Both casts look at what was really built, not at the type in the file. The parser
        // guarantees widgets as list items, but a custom reader may return some other node for an
        // item, or no list for a "ListView"; such pairs fall back to addChild.
        auto* list = dynamic_cast<ui::ListView*>(node);
        for (const NodeDraft& c : s.children) {
            Node* child = buildNode(c);
            if (list && dynamic_cast<ui::Widget*>(child))
                list->pushBackCustomItem(static_cast<ui::Widget*>(child));
            else
                node->addChild(child, child->getLocalZOrder());
        }
        return node;
    }

    void applyWidget(ui::Widget* w, const NodeDraft& s, bool custom) {
        // Done for custom widgets too, ahead of the early return, because wireCallbacks finds its
        // widgets by the callback name stored here. The type falls back to "Touch".
        if (const JValue* cb = get(s, "callback")) {
            w->setCallbackName(str((*cb)["name"]));
            const JValue* type = member(*cb, "type");
            w->setCallbackType(type ? str(*type) : "Touch");
        }
        if (custom) return;  // a custom reader set up the rest
        if (const JValue* b = get(s, "touchEnabled")) w->setTouchEnabled(b->GetBool());
        if (const JValue* b = get(s, "swallowTouches")) w->setSwallowTouches(b->GetBool());
        if (const JValue* b = get(s, "enabled")) w->setEnabled(b->GetBool());
        if (const JValue* b = get(s, "bright")) w->setBright(b->GetBool());
    }

    void wireCallbacks(Node* root) {
        // Connects named callbacks only when the root itself implements CallbackHandler, as a node
        // from a custom reader may. For any other root the names stay on the widgets and nothing
        // is attached.
        auto* handler = dynamic_cast<CallbackHandler*>(root);
        if (!handler) return;
        // An explicit stack in place of recursion. The walk follows getChildren(), so it also
        // reaches nodes that a custom reader added below its own node and that are not in this
        // file.
        std::vector<Node*> stack{root};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            for (Node* c : n->getChildren()) stack.push_back(c);
            auto* w = dynamic_cast<ui::Widget*>(n);
            if (!w || w->getCallbackName().empty()) continue;
            const std::string& name = w->getCallbackName();
            const std::string& type = w->getCallbackType();
            if (type == "Click") {
                // The handler may answer a name it does not know with an empty function, and the
                // widget is then left without a listener. Any type other than "Click" and "Event"
                // is looked up as a touch callback.
                if (auto f = handler->onLocateClickCallback(name)) w->addClickEventListener(f);
            } else if (type == "Event") {
                if (auto f = handler->onLocateEventCallback(name)) w->addEventListener(f);
            } else if (auto f = handler->onLocateTouchCallback(name)) {
                w->addTouchEventListener(f);
            }
        }
    }

    const Parser& m_parsed;
    LayoutLoader& m_loader;
};

// Made by the first getInstance() and again after destroyInstance(), which drops the registered
// readers and the parsed files along with it.
LayoutLoader* s_instance = nullptr;

}  // namespace

LayoutLoader* LayoutLoader::getInstance() {
    if (!s_instance) s_instance = new LayoutLoader();
    return s_instance;
}

void LayoutLoader::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void LayoutLoader::forgetReader(const NodeReader* reader) {
    // Returns here rather than calling getInstance(), so that a reader going away after the loader
    // was destroyed does not bring a new loader into being.
    if (!s_instance) return;
    // Searches by pointer because one reader may be registered under several names, and all of
    // them must go. erase() returns the next position, which keeps the loop valid while entries
    // are removed.
    for (auto it = s_instance->m_readers.begin(); it != s_instance->m_readers.end();)
        it = it->second == reader ? s_instance->m_readers.erase(it) : std::next(it);
}

// The pointer is stored but not owned: the loader does not delete it, so it must be taken out
// before the reader dies. Registering a name again replaces its reader, and a null reader removes
// the name.
void LayoutLoader::registerReader(const std::string& className, NodeReader* reader) {
    if (reader)
        m_readers[className] = reader;
    else
        m_readers.erase(className);
}

NodeReader* LayoutLoader::getReader(const std::string& className) const {
    auto it = m_readers.find(className);
    return it == m_readers.end() ? nullptr : it->second;
}

struct LayoutLoader::ParsedFile {
    explicit ParsedFile(const std::string& file) : parser(file) {}
    std::string text;  // what was parsed: a file changed on disk is parsed again
    Parser parser;
};

// Defined here, where ParsedFile is complete, because the m_parsed map holds unique_ptrs to it and
// destroying one needs the full type.
LayoutLoader::LayoutLoader() = default;
LayoutLoader::~LayoutLoader() = default;

// Returns the parsed form of a file, or null when it is rejected. The file is read on each call
// and its text compared with the stored one, so a hit saves the parsing but not the reading. The
// pointer is good until a later call for the same path finds different text, or the loader is
// destroyed.
const LayoutLoader::ParsedFile* LayoutLoader::parsedFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    // A file that is not found keeps the name it was asked by. If its text then comes back empty,
    // parse() reports it as "empty or unreadable", so this needs no error path of its own.
    if (full.empty()) full = file;
    std::string text = files->getStringFromFile(full);
    auto it = m_parsed.find(full);
    if (it != m_parsed.end() && it->second->text == text) return it->second.get();
    auto parsed = std::make_unique<ParsedFile>(file);
    if (!parseOrLog(parsed->parser, text, file)) {
        // The old result goes too, so a file edited into an invalid state does not keep giving its
        // earlier layout. Failures are not remembered: the next call parses and logs again.
        if (it != m_parsed.end()) m_parsed.erase(it);
        return nullptr;
    }
    parsed->text = std::move(text);
    // Keyed by full path, so two spellings that lead to the same file share one entry. Assigning
    // to the slot destroys the outdated parse, if there was one.
    std::unique_ptr<ParsedFile>& slot = m_parsed[full];
    slot = std::move(parsed);
    return slot.get();
}

Node* LayoutLoader::createNode(const std::string& file) {
    LayoutLoader* loader = getInstance();
    const ParsedFile* parsed = loader->parsedFile(file);
    // Each call builds a separate tree from the shared parse; null means that the file was
    // rejected.
    return parsed ? Builder(parsed->parser, *loader).build() : nullptr;
}

bool LayoutLoader::preload(const std::string& file) { return getInstance()->parsedFile(file) != nullptr; }

Timeline* LayoutLoader::createTimeline(const std::string& file) {
    const ParsedFile* parsed = getInstance()->parsedFile(file);
    if (!parsed) return nullptr;
    Timeline* timeline = parsed->parser.timeline();
    // The parsed timeline stays in the cache for later calls, so each caller gets a clone. Null
    // covers both a rejected file and a file without a timeline.
    return timeline ? timeline->clone() : nullptr;
}

Node* LayoutLoader::createNodeFromText(const std::string& text, const std::string& nameForLog) {
    // Text given directly is not cached. The parser lives to the end of this function, which is as
    // long as Builder needs it, and the readers come from this loader.
    Parser parser(nameForLog);
    if (!parseOrLog(parser, text, nameForLog)) return nullptr;
    return Builder(parser, *this).build();
}

Timeline* LayoutLoader::createTimelineFromText(const std::string& text, const std::string& nameForLog) {
    Parser parser(nameForLog);
    if (!parseOrLog(parser, text, nameForLog)) return nullptr;
    // The local parser gives up its hold on the timeline when this function returns, so a clone is
    // what leaves it.
    return parser.timeline() ? parser.timeline()->clone() : nullptr;
}

// Applies just the options that are present and leaves the rest of the node as it is. Custom
// readers can pass it the options they were given. A null node is ignored.
void LayoutLoader::applyNodeProperties(Node* node, const NodeOptions& o) {
    if (!node) return;
    auto has = [&](const char* k) { return o.find(k) != o.end(); };
    auto f = [&](const char* k, float def) {
        auto it = o.find(k);
        return it == o.end() ? def : it->second.asFloat();
    };
    // A pair may come with one half missing when the options were not made by parseNode. The other
    // half then keeps its current value: with "width" alone, the height is read back from the
    // node.
    if (has("anchorX") || has("anchorY"))
        node->setAnchorPoint(
            Vec2(f("anchorX", node->getAnchorPoint().x), f("anchorY", node->getAnchorPoint().y)));
    if (has("width") || has("height"))
        node->setContentSize(
            Size(f("width", node->getContentSize().width), f("height", node->getContentSize().height)));
    if (has("x") || has("y")) node->setPosition(f("x", node->getPositionX()), f("y", node->getPositionY()));
    if (has("scaleX") || has("scaleY"))
        node->setScale(f("scaleX", node->getScaleX()), f("scaleY", node->getScaleY()));
    if (has("rotation")) node->setRotation(f("rotation", 0));
    if (has("visible")) node->setVisible(o.at("visible").asBool());
    // Clamped before the cast because options from elsewhere have not been range-checked, and a
    // plain cast would wrap: 300 would become 44 instead of 255.
    if (has("opacity")) node->setOpacity(static_cast<uint8_t>(std::clamp(o.at("opacity").asInt(), 0, 255)));
    if (has("colorR") || has("colorG") || has("colorB")) {
        auto c = [&](const char* k, uint8_t def) {
            return has(k) ? static_cast<uint8_t>(std::clamp(o.at(k).asInt(), 0, 255)) : def;
        };
        // Components that are not given keep the node's present colour, so "colorR" alone changes
        // just the red.
        const Color3B& now = node->getColor();
        node->setColor(Color3B(c("colorR", now.r), c("colorG", now.g), c("colorB", now.b)));
    }
    if (has("tag")) node->setTag(o.at("tag").asInt());
    if (has("name")) node->setName(o.at("name").asString());
    if (has("zOrder")) node->setLocalZOrder(o.at("zOrder").asInt());
    if (has("actionTag")) setTimelineId(node, o.at("actionTag").asInt());
    if (auto* w = dynamic_cast<ui::Widget*>(node)) {
        ui::EdgePins pins;
        // -1 stands for an edge that is not pinned; a pin of 0 is a real value and holds the
        // widget at the edge itself.
        pins.left = f("pinLeft", -1);
        pins.right = f("pinRight", -1);
        pins.top = f("pinTop", -1);
        pins.bottom = f("pinBottom", -1);
        pins.stretchWidth = has("stretchWidth") && o.at("stretchWidth").asBool();
        pins.stretchHeight = has("stretchHeight") && o.at("stretchHeight").asBool();
        // The presence of "percentX" switches this on, not its value, so a percentage of 0 counts
        // as given. The 0.5 below merely fills the field when the key is absent.
        pins.centreX = has("percentX");
        pins.centreY = has("percentY");
        pins.percentX = f("percentX", 0.5f);
        pins.percentY = f("percentY", 0.5f);
        // With no pin given, the widget keeps the pins it already has instead of having them
        // overwritten by empty ones.
        if (pins.any()) w->setEdgePins(pins);
    }
}

}  // namespace eng
