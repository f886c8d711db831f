/*
 * Reads, writes and compares game state named by text paths such as "Class.field[2]" or
 * "object:Name.position". An Evaluator turns a path into a starting Cursor and a list of Segments,
 * then applies the segments one by one, each giving the next Cursor. Paths::get follows the whole
 * path, object_at asks that it lead to an object, and set stops one segment short and writes the
 * last. Bad paths throw ScenarioError, while a null reference on the way reads as null. matches
 * compares a value with an expected one, with some tolerance for numbers.
 */
#include "app/scenario/paths.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/label.h"

namespace av::app {
namespace {

using Json = nlohmann::json;

struct Segment {
    std::string name;
    std::vector<long long> indices;
};

// Splits at the dots from `from` on, so a caller can skip a prefix already read. "Foo.bar[2][0]"
// gives Foo without indices and bar with 2 and 0.
std::vector<Segment> split(const std::string& path, std::size_t from) {
    std::vector<Segment> out;
    std::size_t i = from;
    // The bound includes path.size(), so that a trailing dot yields one more, empty part, which is
    // then refused: "Foo." fails rather than reading as Foo.
    while (i <= path.size()) {
        const std::size_t dot = path.find('.', i);
        std::string part = path.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        Segment s;
        const std::size_t bracket = part.find('[');
        s.name = part.substr(0, bracket);
        std::size_t b = bracket;
        while (b != std::string::npos && b < part.size()) {
            const std::size_t close = part.find(']', b);
            if (close == std::string::npos) throw ScenarioError("path \"" + path + "\": unclosed [");
            const std::string number = part.substr(b + 1, close - b - 1);
            // Nine digits at most, so the largest index, 999999999, still fits the int that
            // field_value casts it to. A minus sign is refused as not being a digit.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) {
                throw ScenarioError("path \"" + path + "\": bad index [" + number + "]");
            }
            s.indices.push_back(std::stoll(number));
            b = close + 1 < part.size() ? close + 1 : std::string::npos;
            if (b != std::string::npos && part[b] != '[') throw ScenarioError("path \"" + path + "\": text after ]");
        }
        if (s.name.empty()) throw ScenarioError("path \"" + path + "\": empty name");
        out.push_back(std::move(s));
        if (dot == std::string::npos) break;
        i = dot + 1;
    }
    return out;
}

Json vec_json(const glm::vec3& v) { return Json{v.x, v.y, v.z}; }

// Where evaluation stands: a plain value, an object, a component, or nothing (a null reference).
struct Cursor {
    // `object` is also set for a component, as its owner. A null reference is a Value holding JSON
    // null, with both pointers null.
    enum class Kind { Value, Object, Component } kind = Kind::Value;
    Json value;
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

Cursor of_value(Json v) { return {Cursor::Kind::Value, std::move(v), nullptr, nullptr}; }

// Resolves one path against the world. It keeps a reference to the path text, which has to outlive
// it.
class Evaluator {
public:
    Evaluator(World& world, SceneManager& scenes, const std::string& path)
        : world_(world), scenes_(scenes), path_(path) {}

    [[noreturn]] void fail(const std::string& what) const { throw ScenarioError("path \"" + path_ + "\": " + what); }

    // Evaluates all segments but the last `keep`; returns the cursor and the remaining segments.
    Cursor walk(std::vector<Segment>& rest, std::size_t keep) {
        std::vector<Segment> segs;
        Cursor c = start(segs);
        std::size_t i = 0;
        // With fewer than `keep` segments nothing is applied and what there is goes back, so the
        // caller has to check the size of `rest`.
        while (segs.size() - i > keep) {
            c = apply(c, segs[i]);
            ++i;
        }
        rest.assign(segs.begin() + static_cast<long>(i), segs.end());
        return c;
    }

    const ClassInfo* class_named(const std::string& name) const {
        const ClassInfo* info = ClassRegistry::instance().find(name);
        if (!info) fail("unknown class \"" + name + "\"");
        return info;
    }

    // Reads a field, following it when it holds a reference. `c` is null for a shared field, and
    // index -1 asks for the field itself rather than an element.
    Cursor field_value(Component* c, const FieldInfo& f, const Segment& s) const {
        if (s.indices.empty()) {
            const RefTarget t = f.target(c, -1);
            if (t.is_reference) return reference(t);
            return of_value(f.get(c));
        }
        // One index may pick a reference out of a list. It is followed here, since as a plain
        // value the path could not go on through it.
        if (s.indices.size() == 1) {
            const RefTarget t = f.target(c, static_cast<int>(s.indices[0]));
            if (t.is_reference) return reference(t);
        }
        Json v = f.get(c);
        for (long long idx : s.indices) {
            // An index past the end, or into something that is not an array, reads as null instead
            // of failing.
            if (!v.is_array() || idx >= static_cast<long long>(v.size())) return of_value(nullptr);
            v = v[static_cast<std::size_t>(idx)];
        }
        return of_value(std::move(v));
    }

    // The component is tried before the object, so that the path can go on to the component's
    // fields; neither set means a null reference.
    static Cursor reference(const RefTarget& t) {
        if (t.component) return {Cursor::Kind::Component, nullptr, t.object, t.component};
        if (t.object) return {Cursor::Kind::Object, nullptr, t.object, nullptr};
        return of_value(nullptr);
    }

    const FieldInfo& field_of(const ClassInfo& info, const std::string& name) const {
        const FieldInfo* f = info.find_field(name);
        if (!f) fail("class " + info.name + " has no field \"" + name + "\"");
        return *f;
    }

    Component* live_instance(const ClassInfo& info) const {
        Component* c = world_.find_live(info);
        if (!c) fail("no live " + info.name + " in the scene");
        return c;
    }

    // The first segment(s): engine state, a preference, an object, or Class.field.
    Cursor start(std::vector<Segment>& segs) {
        // Everything after the prefix is the key, dots included, so no segments are left. A
        // missing key reads as null.
        if (path_.rfind("pref:", 0) == 0) {
            const auto v = world_.prefs().get(path_.substr(5));
            if (!v) return of_value(nullptr);
            return of_value(std::holds_alternative<int>(*v) ? Json(std::get<int>(*v)) : Json(std::get<std::string>(*v)));
        }
        if (path_ == "scene") return of_value(scenes_.current_name());
        if (path_ == "scene_index") return of_value(scenes_.current_index());
        if (path_ == "time_scale") return of_value(world_.time_scale());
        if (path_.rfind("object:", 0) == 0) {
            // 7 is the length of "object:". The name runs to the first dot, so
            // "object:Plane.position" gives the object Plane and the segment position.
            const std::size_t dot = path_.find('.', 7);
            const std::string name = path_.substr(7, dot == std::string::npos ? std::string::npos : dot - 7);
            SceneObject* o = world_.find_including_inactive(name);
            if (!o) fail("no object named \"" + name + "\"");
            if (dot != std::string::npos) segs = split(path_, dot + 1);
            return {Cursor::Kind::Object, nullptr, o, nullptr};
        }
        segs = split(path_, 0);
        if (segs.size() < 2) fail("expected Class.field");
        const ClassInfo* info = class_named(segs[0].name);
        if (!segs[0].indices.empty()) fail("a class takes no index");
        const FieldInfo* f = info->find_field(segs[1].name);
        // A shared field belongs to the class and is read without a live component, so it can be
        // read when the scene holds none. Both segments are used up here, the field's indices
        // included.
        if (f && f->is_shared) {
            Cursor cur = field_value(nullptr, *f, segs[1]);
            segs.erase(segs.begin(), segs.begin() + 2);
            return cur;
        }
        segs.erase(segs.begin());
        Component* c = live_instance(*info);
        return {Cursor::Kind::Component, nullptr, &c->object(), c};
    }

    Cursor apply(const Cursor& c, const Segment& s) const {
        switch (c.kind) {
            case Cursor::Kind::Value:
                // Null passes through, so the length of an array behind a null reference is null
                // too; a text or a number fails.
                if (s.name == "length" && s.indices.empty()) {
                    if (c.value.is_null()) return of_value(nullptr);
                    if (!c.value.is_array()) fail(".length of a value that is not an array");
                    return of_value(c.value.size());
                }
                if (c.value.is_null()) return of_value(nullptr);  // through a reference to nothing
                fail("\"" + s.name + "\" after a plain value");
            case Cursor::Kind::Object: {
                // The property comes first, then its indices: position[1] takes the vector and
                // picks its y. An index after a component's class name fails.
                Cursor r = object_property(*c.object, s);
                for (long long idx : s.indices) {
                    if (r.kind != Cursor::Kind::Value) fail("an index after \"" + s.name + "\"");
                    if (!r.value.is_array() || idx >= static_cast<long long>(r.value.size())) return of_value(nullptr);
                    r = of_value(r.value[static_cast<std::size_t>(idx)]);
                }
                return r;
            }
            case Cursor::Kind::Component: {
                if (s.name == "enabled" && s.indices.empty()) return of_value(c.component->enabled());
                return field_value(c.component, field_of(c.component->class_info(), s.name), s);
            }
        }
        return of_value(nullptr);
    }

    // A property of an object, or one of its components by class name.
    Cursor object_property(SceneObject& o, const Segment& s) const {
        const Transform& t = o.transform();
        // The fixed names are tried before class names, so they win over a class called the same.
        if (s.name == "active") return of_value(o.active_in_hierarchy());
        if (s.name == "active_self") return of_value(o.active_self());
        if (s.name == "name") return of_value(o.name());
        if (s.name == "tag") return of_value(o.tag());
        if (s.name == "position") return of_value(vec_json(t.position()));
        if (s.name == "euler") return of_value(vec_json(t.euler()));
        if (s.name == "local_position") return of_value(vec_json(t.local_position()));
        if (s.name == "local_euler") return of_value(vec_json(t.local_euler()));
        if (s.name == "text") {
            const Label* label = o.get_component<Label>();
            return of_value(label ? Json(label->text) : Json(nullptr));
        }
        const ClassInfo* info = class_named(s.name);
        // Compares the component's own class, with no look at base classes, and the first match
        // wins. A known class the object has no component of reads as null, while an unknown one
        // has failed above.
        for (const auto& comp : o.components()) {
            if (&comp->class_info() == info) return {Cursor::Kind::Component, nullptr, &o, comp.get()};
        }
        return of_value(nullptr);
    }

private:
    World& world_;
    SceneManager& scenes_;
    const std::string& path_;
};

}  // namespace

nlohmann::json Paths::get(const std::string& path) const {
    Evaluator e(world_, scenes_, path);
    std::vector<Segment> rest;
    Cursor c = e.walk(rest, 0);
    if (c.kind != Cursor::Kind::Value) {
        // A bare reference reads as the name of what it points to.
        return c.object ? Json(c.object->name()) : Json(nullptr);
    }
    return c.value;
}

SceneObject& Paths::object_at(const std::string& path) const {
    Evaluator e(world_, scenes_, path);
    std::vector<Segment> rest;
    Cursor c = e.walk(rest, 0);
    // A component passes too, giving its owner; a plain value or a null reference has no object
    // and fails.
    if (!c.object) e.fail("names no object");
    return *c.object;
}

// Writes one value. Preferences and time_scale are handled first, then shared fields, and any
// other path is walked to the holder of its last segment. scene and scene_index can be read but
// not set: their walk leaves no segment to write, which fails.
void Paths::set(const std::string& path, const nlohmann::json& value) const {
    Evaluator e(world_, scenes_, path);
    if (path.rfind("pref:", 0) == 0) {
        const std::string key = path.substr(5);
        if (value.is_number_integer()) {
            int number = 0;
            // A number the codec refuses ends in its error text before the store is touched.
            if (const std::string error = FieldCodec<int>::from_json(value, number, RefResolver{}); !error.empty()) {
                e.fail(error);
            }
            world_.prefs().set_int(key, number);
        } else if (value.is_string()) {
            world_.prefs().set_string(key, value.get<std::string>());
        } else {
            e.fail("a preference takes an integer or a text");
        }
        return;
    }
    if (path == "time_scale") {
        float scale = 0.0f;
        if (const std::string error = FieldCodec<float>::from_json(value, scale, RefResolver{}); !error.empty()) {
            e.fail(error);
        }
        world_.set_time_scale(scale);
        return;
    }
    // Lets a reference field be set by an object's name, inactive objects included.
    const RefResolver by_name{[this](std::string_view p) { return world_.find_including_inactive(p); }};
    auto set_field = [&](Component* c, const FieldInfo& f, const Segment& s) {
        Json whole = value;
        if (!s.indices.empty()) {
            if (s.indices.size() != 1) e.fail("set takes one index");
            // Fields are written whole, so one element is set by reading the array, replacing the
            // element and writing it all back: [1,2,3] with index 1 and value 9 writes [1,9,3].
            // Unlike a read, an index past the end fails.
            whole = f.get(c);
            const auto idx = static_cast<std::size_t>(s.indices[0]);
            if (!whole.is_array() || idx >= whole.size()) e.fail("index out of range");
            whole[idx] = value;
        }
        const std::string error = f.set(c, whole, by_name);
        if (!error.empty()) e.fail(error);
    };

    // Shared fields are caught here because the walk below would use up both segments in start and
    // leave none to set. Longer paths, through a shared reference, go on to the walk.
    if (path.rfind("object:", 0) != 0) {
        const auto segs = split(path, 0);
        if (segs.size() == 2) {
            const FieldInfo* f = e.class_named(segs[0].name)->find_field(segs[1].name);
            if (f && f->is_shared) {
                set_field(nullptr, *f, segs[1]);
                return;
            }
        }
    }
    std::vector<Segment> rest;
    // Holds back the last segment: for "object:Plane.position" the cursor is the object Plane and
    // rest holds position.
    const Cursor c = e.walk(rest, 1);
    if (rest.size() != 1) e.fail("names nothing that can be set");
    const Segment& last = rest[0];
    if (c.kind == Cursor::Kind::Component) {
        if (last.name == "enabled") {
            if (!value.is_boolean()) e.fail("expected a boolean");
            c.component->set_enabled(value.get<bool>());
            return;
        }
        set_field(c.component, e.field_of(c.component->class_info(), last.name), last);
        return;
    }
    if (c.kind != Cursor::Kind::Object) e.fail("names nothing that can be set");
    SceneObject& o = *c.object;
    const RefResolver none;
    auto vec = [&]() {
        glm::vec3 v;
        const std::string error = FieldCodec<glm::vec3>::from_json(value, v, none);
        if (!error.empty()) e.fail(error);
        return v;
    };
    if (last.name == "active" || last.name == "active_self") {
        if (!value.is_boolean()) e.fail("expected a boolean");
        o.set_active(value.get<bool>());
    } else if (last.name == "name" || last.name == "tag" || last.name == "text") {
        if (!value.is_string()) e.fail("expected a string");
        if (last.name == "name") o.set_name(value.get<std::string>());
        if (last.name == "tag") o.set_tag(value.get<std::string>());
        if (last.name == "text") {
            Label* label = o.get_component<Label>();
            if (!label) e.fail("object \"" + o.name() + "\" has no Label");
            label->text = value.get<std::string>();
        }
    } else if (last.name == "position") {
        o.transform().set_position(vec());
    } else if (last.name == "euler") {
        o.transform().set_euler(vec());
    } else if (last.name == "local_position") {
        o.transform().set_local_position(vec());
    } else if (last.name == "local_euler") {
        o.transform().set_local_euler(vec());
    } else {
        e.fail("\"" + last.name + "\" cannot be set on an object");
    }
}

namespace {

// Compares numbers within `tol`, element by element through nested arrays. Any other kind, such as
// a text, counts as unequal here.
bool near(const Json& expected, const Json& actual, double tol) {
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!near(expected[i], actual[i], tol)) return false;
        }
        return true;
    }
    return expected.is_number() && actual.is_number() &&
           std::abs(actual.get<double>() - expected.get<double>()) <= tol;
}

}  // namespace

// An expected {"approx": 5, "tol": 0.1} accepts 5.05 and refuses 5.2; without "tol" the tolerance
// is 1e-4, as it is for plain numbers. Arrays need equal lengths and go element by element, so one
// may mix approx objects with texts.
bool matches(const nlohmann::json& expected, const nlohmann::json& actual) {
    if (expected.is_object() && expected.contains("approx")) {
        const Json tol = expected.value("tol", Json(1e-4));
        return tol.is_number() && near(expected["approx"], actual, tol.get<double>());
    }
    if (expected.is_number() && !expected.is_boolean()) {
        return actual.is_number() && std::abs(actual.get<double>() - expected.get<double>()) <= 1e-4;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!matches(expected[i], actual[i])) return false;
        }
        return true;
    }
    // Texts, booleans, null and plain objects have to be equal; numbers inside such an object get
    // no tolerance.
    return expected == actual;
}

}  // namespace av::app
