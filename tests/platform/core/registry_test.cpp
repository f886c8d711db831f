// The class registry: fields of every kind set and read by name, operations
// called by name with arguments, and class-wide state reset.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "tests/platform/core/probe.h"

namespace av::test {
namespace {

// Gives the tests one Fields instance to work on, plus two objects for references to point at:
// "Target", which has a Probe, and "Plain", which has no component. Values go in and out through
// the FieldInfo found by name, not through the C++ members.
class CoreRegistry : public ::testing::Test {
protected:
    const FieldInfo& field(std::string_view name) {
        const FieldInfo* f = info.find_field(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    // Returns the error text; an empty string means the value was accepted.
    std::string set(std::string_view name, const Json& value) { return field(name).set(&fields, value, resolver); }
    Json get(std::string_view name) { return field(name).get(&fields); }

    // Members are initialized in the order of declaration, so world has to come first: the objects
    // below are created in it, and info is then taken from fields.
    World world;
    SceneObject& target = world.create_object("Target");
    Probe& target_probe = target.add_component<Probe>();
    SceneObject& plain = world.create_object("Plain");
    Fields& fields = world.create_object("Holder").add_component<Fields>();
    const ClassInfo& info = fields.class_info();
    // Turns a path from the JSON value into an object of this fixture's world; a path that leads
    // nowhere ends in the "reference to nothing" error.
    const RefResolver resolver{[this](std::string_view path) { return world.find(path); }};
};

TEST_F(CoreRegistry, ClassesAreFoundByTheirRegisteredName) {
    EXPECT_EQ(ClassRegistry::instance().find("CoreFields"), &info);
    EXPECT_EQ(info.name, "CoreFields");
    EXPECT_EQ(ClassRegistry::instance().find("NoSuchClass"), nullptr);
    EXPECT_EQ(info.find_field("no_such_field"), nullptr);
    EXPECT_EQ(info.find_method("no_such_operation"), nullptr);
    ASSERT_TRUE(info.factory);
    // A component fresh from the factory must report the very same ClassInfo object, compared by
    // address, as the one living in a world.
    EXPECT_EQ(&info.factory()->class_info(), &info);
}

TEST_F(CoreRegistry, FieldsOfEveryKindSetAndReadBack) {
    struct Case {
        const char* field;
        Json value;
        Json read_back;
    };
    // The rows run in order on one Fields instance, so a later row overwrites an earlier one: null
    // clears the target just set, and the empty array replaces {1, 2, 3}. The two large counts are
    // the ends of the 32-bit range. Fractions such as 2.5 are exact in binary, so they survive the
    // trip through float and compare equal. A component reference is written and read as the path
    // of its object.
    const std::vector<Case> cases = {
        {"flag", true, true},
        {"count", 2147483647, 2147483647},
        {"count", -2147483648LL, -2147483648LL},
        {"speed", 2.5, 2.5},
        {"speed", 3, 3.0},
        {"text", "hello", "hello"},
        {"size", {1, 2}, {1.0, 2.0}},
        {"offset", {1, 2.5, -3}, {1.0, 2.5, -3.0}},
        {"mode", 2, 2},
        {"target", "Target", "Target"},
        {"target", nullptr, nullptr},
        {"probe", "Target", "Target"},
        {"counts", {1, 2, 3}, {1, 2, 3}},
        {"counts", Json::array(), Json::array()},
        {"flags", {true, false}, {true, false}},
        {"targets", {"Target", nullptr}, {"Target", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        EXPECT_EQ(set(c.field, c.value), "");
        EXPECT_EQ(get(c.field), c.read_back);
    }
    // Looks at the members themselves, since a matching set and get could share the same mistake.
    // The number 2 became Mode::Dive, the path "Target" became that object's Probe, and the null
    // in targets still takes up an element.
    EXPECT_EQ(fields.mode, Mode::Dive);
    EXPECT_EQ(fields.probe.get(), &target_probe);
    EXPECT_EQ(fields.targets.size(), 2u);
}

TEST_F(CoreRegistry, BadValuesAreRefusedAndLeaveTheFieldAsItWas) {
    // Gives the fields values other than their defaults, so a refusal that wrongly cleared a field
    // would be noticed.
    ASSERT_EQ(set("count", 5), "");
    ASSERT_EQ(set("counts", {1, 2}), "");
    ASSERT_EQ(set("target", "Target"), "");
    ASSERT_EQ(set("targets", {"Target"}), "");
    struct Case {
        const char* field;
        Json value;
        const char* error;
    };
    // The integer rows sit one past each end of the 32-bit range. 18446744073709551615 is the
    // largest unsigned 64-bit value and would turn into -1, a valid int, if it were read as
    // signed. 1e300 is a finite double but far above the float maximum of about 3.4e38. In the
    // array rows the first element is good and the second is bad, so they also show that nothing
    // is half written; the "[1]" is the zero-based index of the bad element.
    const std::vector<Case> cases = {
        {"flag", 1, "expected a boolean"},
        {"count", 2147483648LL, "outside the 32-bit range"},
        {"count", -2147483649LL, "outside the 32-bit range"},
        {"count", 18446744073709551615ULL, "outside the 32-bit range"},
        {"count", 1.5, "expected an integer"},
        {"count", "3", "expected an integer"},
        {"speed", "fast", "expected a number"},
        {"speed", 1e300, "outside the range of a float"},
        {"text", 5, "expected a string"},
        {"size", {1}, "expected [x, y]"},
        {"size", {1, "a"}, "expected [x, y]"},
        {"offset", {1, 2}, "expected [x, y, z]"},
        {"offset", {1, 2, 1e300}, "outside the range of a float"},
        {"mode", "Dive", "expected an enum value"},
        {"target", "Nowhere", "reference to nothing"},
        {"target", 5, "expected an object path or null"},
        {"probe", "Plain", "has no component of the referenced class"},
        {"counts", {1, "x"}, "[1]: expected an integer"},
        {"counts", 3, "expected an array"},
        {"flags", {true, 0}, "[1]: expected a boolean"},
        {"targets", {"Target", "Nowhere"}, "[1]: reference to nothing"},
        {"doubled_count", 3, "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // Read anew for each row, since the rows cover fields with different contents.
        // doubled_count takes part too, because a read-only property can still be read.
        const Json before = get(c.field);
        // The expected text may be part of a longer message, hence find. The second call to set
        // runs only when the check fails, to print the actual error.
        EXPECT_NE(set(c.field, c.value).find(c.error), std::string::npos) << set(c.field, c.value);
        EXPECT_EQ(get(c.field), before);
    }
}

TEST_F(CoreRegistry, ReferencesNeedAResolver) {
    // An empty resolver cannot look up a path, so the value is refused with an error text rather
    // than stored as null.
    EXPECT_NE(field("target").set(&fields, "Target", RefResolver{}).find("references cannot be set here"),
              std::string::npos);
    // Clearing a reference needs no lookup, so null is accepted even here.
    EXPECT_EQ(field("target").set(&fields, nullptr, RefResolver{}), "");
}

TEST_F(CoreRegistry, FieldsDescribeTheirKindAndWhereReferencesPoint) {
    struct Case {
        const char* field;
        const char* type_name;
    };
    const std::vector<Case> cases = {
        {"flag", "bool"}, {"count", "int"}, {"speed", "float"}, {"text", "string"}, {"size", "vec2"},
        {"offset", "vec3"}, {"mode", "enum"}, {"target", "object reference"}, {"probe", "component reference"},
        {"counts", "array of int"}, {"targets", "array of object reference"}, {"on_press", "binding"},
    };
    for (const Case& c : cases) EXPECT_EQ(field(c.field).type_name, c.type_name) << c.field;

    ASSERT_EQ(set("target", "Target"), "");
    ASSERT_EQ(set("probe", "Target"), "");
    ASSERT_EQ(set("targets", {nullptr, "Target"}), "");
    // The index -1 addresses a field that holds a single value; for arrays the index picks the
    // element.
    const RefTarget to_object = field("target").target(&fields, -1);
    EXPECT_TRUE(to_object.is_reference);
    EXPECT_EQ(to_object.object, &target);
    const RefTarget to_component = field("probe").target(&fields, -1);
    // A component reference reports both the component and the object that carries it.
    EXPECT_EQ(to_component.object, &target);
    EXPECT_EQ(to_component.component, &target_probe);
    // Element 0 was set to null, so it has no object. Index 2 is one past the end of the two
    // elements and does not count as a reference at all.
    EXPECT_EQ(field("targets").target(&fields, 0).object, nullptr);
    EXPECT_EQ(field("targets").target(&fields, 1).object, &target);
    EXPECT_FALSE(field("targets").target(&fields, 2).is_reference);
    EXPECT_FALSE(field("count").target(&fields, -1).is_reference);
}

TEST_F(CoreRegistry, ReadOnlyPropertyReadsThroughItsGetter) {
    // Nothing is stored for doubled_count: the getter computes 21 * 2 from count at the moment of
    // reading.
    fields.count = 21;
    EXPECT_EQ(get("doubled_count"), 42);
}

TEST_F(CoreRegistry, OperationsTakeArgumentsAsAJsonArray) {
    const MethodInfo* add = info.find_method("add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->arity, 2u);
    // The integer 2 is converted to float and added to 0.5, which makes total 2.5.
    EXPECT_EQ(add->call(fields, {2, 0.5}), "");
    EXPECT_FLOAT_EQ(fields.total, 2.5f);

    const MethodInfo* takes_text = target_probe.class_info().find_method("takes_text");
    ASSERT_NE(takes_text, nullptr);
    take_journal();
    EXPECT_EQ(takes_text->call(target_probe, {"hi"}), "");
    // The probe has no label, so the entry starts with the object's name, "Target"; "text:hi" is
    // what takes_text hands to note.
    EXPECT_EQ(take_journal(), std::vector<std::string>{"Target.text:hi"});
}

TEST_F(CoreRegistry, BadArgumentsAreRefusedWithoutCallingTheOperation) {
    struct Case {
        const char* operation;
        Json args;
        const char* error;
    };
    // The first rows have too few or too many arguments, the later ones the right number but a
    // wrong type or range. An empty object is refused even for "clear", which takes no arguments,
    // so the container has to be an array and a size of 0 is not enough.
    const std::vector<Case> cases = {
        {"add", Json::array(), "expects 2 argument(s)"},
        {"add", {1}, "expects 2 argument(s)"},
        {"add", {1, 2, 3}, "expects 2 argument(s)"},
        {"add", Json::object(), "expects 2 argument(s)"},
        {"add", {"x", 1}, "expected an integer"},
        {"add", {1, "y"}, "expected a number"},
        {"add", {2147483648LL, 1}, "outside the 32-bit range"},
        {"clear", {5}, "expects 0 argument(s)"},
        {"clear", Json::object(), "expects 0 argument(s)"},
    };
    // 1 is neither what "clear" would leave nor what a call to "add" with these values would give,
    // so a call made despite the error would show in total.
    fields.total = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.args.dump());
        const std::string error = info.find_method(c.operation)->call(fields, c.args);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FLOAT_EQ(fields.total, 1.0f);
    }
    // The accepted counterpart of the refused rows: an empty array is the right argument list for
    // an operation without parameters.
    EXPECT_EQ(info.find_method("clear")->call(fields, Json::array()), "");
    EXPECT_EQ(fields.total, 0.0f);
}

TEST_F(CoreRegistry, ResetSharedStateRestoresClassWideFields) {
    const FieldInfo& count = field("shared_count");
    const FieldInfo& text = field("shared_text");
    EXPECT_TRUE(count.is_shared);
    EXPECT_FALSE(field("count").is_shared);
    // Shared fields are static members, so set and get work with a null instance.
    EXPECT_EQ(count.set(nullptr, 99, resolver), "");
    EXPECT_EQ(text.set(nullptr, "changed", resolver), "");
    EXPECT_EQ(Fields::shared_count, 99);
    EXPECT_EQ(text.get(nullptr), "changed");

    reset_shared_state();
    EXPECT_EQ(Fields::shared_count, 7);
    EXPECT_EQ(Fields::shared_text, "initial");
    // Reading through an instance gives the same class-wide value, here the restored 7 and not the
    // 99 set before.
    EXPECT_EQ(count.get(&fields), 7);
}

}  // namespace
}  // namespace av::test
