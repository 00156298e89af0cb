// Named messages: who receives them, the missing-receiver line, argument conversion, and
// receivers that change the object while the message is being delivered.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers a few messages and writes down what each one brought.
class Listener : public Component {
  public:
    // Each listener carries its own label because several of them can share one object, and a
    // failed expectation prints it to tell which one missed the message.
    explicit Listener(std::string label) : label(std::move(label)) {}

    std::string label;
    std::vector<std::string> heard;
    // Runs inside the delivery of Ping, after the ping is recorded, so a test can destroy, grow or
    // switch off the object while send_message is still at work. Left empty, Ping is only
    // recorded.
    std::function<void(Listener&)> on_ping;

    void ping() {
        heard.push_back("ping");
        // The action is called through a copy because it may reset on_ping itself, which would
        // otherwise destroy the closure while its body is still running.
        if (auto action = on_ping) action(*this);
    }
    void take_int(int v) { heard.push_back(fmt::format("int {}", v)); }
    void take_float(float v) { heard.push_back(fmt::format("float {:.2f}", v)); }
    void take_bool(bool v) { heard.push_back(fmt::format("bool {}", v)); }
    void take_string(const std::string& v) { heard.push_back("string " + v); }
    // An empty handle is written down as "none", and the name is read only once the handle has
    // tested true.
    void take_object(ObjectRef v) { heard.push_back("object " + (v ? v->name() : std::string("none"))); }

    // The table is built on the first call and shared by all listeners, so it holds method
    // pointers and no instance; dispatch is told which listener to call.
    bool receive_message(std::string_view name, const MessageArg& arg) override {
        static const auto table = MessageTable<Listener>()
                                      .on("Ping", &Listener::ping)
                                      .on("TakeInt", &Listener::take_int)
                                      .on("TakeFloat", &Listener::take_float)
                                      .on("TakeBool", &Listener::take_bool)
                                      .on("TakeString", &Listener::take_string)
                                      .on("TakeObject", &Listener::take_object);
        return table.dispatch(*this, name, arg);
    }
};

// A component that answers nothing.
class Deaf : public Component {};

class MessagesTest : public EngineTest {
  protected:
    void SetUp() override { empty_scene(); }

    // The Deaf component goes on first, so a message has to get past one that answers nothing.
    // Listeners are labelled by name and index, "o0" and "o1" for two on "o"; with a count of 0
    // the object still has a component but no receiver.
    SceneObject& object_with_listeners(const std::string& name, int listeners) {
        SceneObject& o = active_scene().create_object(name);
        o.add_component<Deaf>();
        for (int i = 0; i < listeners; ++i) o.add_component<Listener>(name + std::to_string(i));
        o.bring_to_life();
        return o;
    }
};

TEST_F(MessagesTest, EveryComponentThatAnswersReceivesIt) {
    SceneObject& o = object_with_listeners("o", 2);
    LogCapture logs;
    o.send_message("Ping");
    for (Listener* l : o.get_components<Listener>()) EXPECT_THAT(l->heard, ElementsAre("ping")) << l->label;
    // Deaf stays silent on the same object, yet nothing is logged: one answer is enough for the
    // message to count as received.
    EXPECT_THAT(logs.lines(), IsEmpty());
}

TEST_F(MessagesTest, InactiveObjectsReceiveNothing) {
    SceneObject& parent = active_scene().create_object("parent");
    parent.bring_to_life();
    SceneObject& self_off = object_with_listeners("self_off", 1);
    self_off.set_active(false);
    // This child is never switched off itself; it is inactive only through its parent, the second
    // way an object can miss a message.
    SceneObject& parent_off = active_scene().create_object("child", &parent);
    parent_off.add_component<Listener>("child");
    parent.set_active(false);

    for (SceneObject* o : {&self_off, &parent_off}) {
        // The last argument makes the receiver optional; the default, as the next test shows, is
        // to require one.
        o->send_message("Ping", {}, false);
        EXPECT_THAT(o->get_component<Listener>()->heard, IsEmpty()) << o->name();
    }
}

TEST_F(MessagesTest, RequiredReceiverThatIsMissingIsLoggedAndAnOptionalOneIsNot) {
    SceneObject& o = object_with_listeners("o", 0);
    LogCapture logs;

    o.send_message("Nobody", {}, false);
    EXPECT_THAT(logs.lines(), IsEmpty());

    o.send_message("Nobody");
    EXPECT_EQ(logs.count("SendMessage Nobody has no receiver!"), 1);
    auto lines = logs.lines();
    // The search compares whole lines, so a prefix or suffix added to the text fails here.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SendMessage Nobody has no receiver!"), lines.end())
        << "the line is exactly the engine's missing-receiver text";
}

// One row of the conversion table: the message sent, its argument, and the exact line the Listener
// must write down for it.
struct ConversionCase {
    const char* message;
    MessageArg arg;
    const char* heard;
};

class MessageArgumentTest : public MessagesTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(MessageArgumentTest, ArgumentReachesTheMethodConverted) {
    const ConversionCase& c = GetParam();
    SceneObject& o = object_with_listeners("o", 1);
    o.send_message(c.message, c.arg);
    // ElementsAre also pins the count, so a message delivered twice fails as well as one converted
    // wrongly.
    EXPECT_THAT(o.get_component<Listener>()->heard, ElementsAre(c.heard));
}

// Floats lose their fraction towards zero (2.75 gives 2, -2.75 gives -2) and a missing argument
// becomes the type's zero value. Text and numbers are not converted into each other: "9" arrives
// as 0, and 5 arrives as an empty string. Ping takes no parameter, so its 42 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Conversions, MessageArgumentTest,
    ::testing::Values(
        ConversionCase{"TakeInt", 7, "int 7"}, ConversionCase{"TakeInt", 2.75f, "int 2"},
        ConversionCase{"TakeInt", true, "int 1"}, ConversionCase{"TakeInt", {}, "int 0"},
        ConversionCase{"TakeInt", std::string("9"), "int 0"}, ConversionCase{"TakeInt", -2.75f, "int -2"},
        // Floats beyond the range of int arrive held to it, not as whatever a cast gives.
        ConversionCase{"TakeInt", 1e30f, "int 2147483647"},
        ConversionCase{"TakeInt", -1e30f, "int -2147483648"},
        ConversionCase{"TakeInt", INFINITY, "int 2147483647"}, ConversionCase{"TakeInt", NAN, "int 0"},
        ConversionCase{"TakeFloat", 2.5f, "float 2.50"}, ConversionCase{"TakeFloat", 3, "float 3.00"},
        ConversionCase{"TakeFloat", {}, "float 0.00"}, ConversionCase{"TakeBool", true, "bool true"},
        ConversionCase{"TakeBool", false, "bool false"}, ConversionCase{"TakeBool", 1, "bool true"},
        ConversionCase{"TakeBool", 0, "bool false"}, ConversionCase{"TakeBool", {}, "bool false"},
        ConversionCase{"TakeString", std::string("hello"), "string hello"},
        ConversionCase{"TakeString", 5, "string "}, ConversionCase{"TakeObject", {}, "object none"},
        ConversionCase{"Ping", 42, "ping"}));

TEST_F(MessagesTest, ObjectArgumentArrivesAsAHandle) {
    SceneObject& o = object_with_listeners("o", 1);
    SceneObject& target = object_with_listeners("target", 0);
    o.send_message("TakeObject", ObjectRef(target));
    EXPECT_THAT(o.get_component<Listener>()->heard, ElementsAre("object target"));
}

TEST_F(MessagesTest, ReceiverThatDestroysTheSenderDoesNotStopTheOthers) {
    SceneObject& o = object_with_listeners("o", 2);
    ObjectRef handle(o);
    // Only the first listener destroys the object, so the second one's ping has to come after that
    // call within the same send.
    o.get_components<Listener>()[0]->on_ping = [](Listener& l) { l.object().destroy(); };

    o.send_message("Ping");
    EXPECT_THAT(o.get_components<Listener>()[1]->heard, ElementsAre("ping"));
    // Destruction is completed by the step: until then the object and its components can still be
    // read, as the line above does, and afterwards the handle reports that it is gone.
    step();
    EXPECT_FALSE(handle.exists());
}

TEST_F(MessagesTest, ReceiverThatAddsComponentsWhileReceivingDoesNotCrash) {
    SceneObject& o = object_with_listeners("o", 1);
    o.get_component<Listener>()->on_ping = [](Listener& l) {
        // Enough new components to move the object's component list in memory.
        for (int i = 0; i < 16; ++i) l.object().add_component<Deaf>();
        l.object().add_component<Listener>("late");
        l.on_ping = nullptr;
    };

    o.send_message("Ping");
    EXPECT_EQ(o.get_components<Listener>().size(), 2u);
    // A component added to a living object in the middle of a delivery still awakes. Whether it
    // also hears the current Ping is left open.
    EXPECT_TRUE(o.get_components<Listener>()[1]->has_awoken());
}

TEST_F(MessagesTest, ReceiverThatDeactivatesItsObjectDoesNotCrash) {
    SceneObject& o = object_with_listeners("o", 2);
    o.get_components<Listener>()[0]->on_ping = [](Listener& l) { l.object().set_active(false); };
    o.send_message("Ping");
    EXPECT_FALSE(o.active_in_hierarchy());
    // The second send finds the object inactive, so the first listener's record must stay at one
    // ping. What the second listener heard of the first send is not checked.
    o.send_message("Ping", {}, false);
    EXPECT_THAT(o.get_components<Listener>()[0]->heard, ElementsAre("ping"));
}

}  // namespace
}  // namespace holdout::test
