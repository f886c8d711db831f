// Ad events on the main loop: what the handlers ran is kept by name with its
// arguments, and a replay delivers those instead of what the networks post.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/main_loop_queue.h"
#include "platform/log/log.h"

namespace {

using av::AdEventRecord;
using av::AdMobReward;
using av::MainLoopQueue;
using av::VideoAdResult;

// Writes each handler call down as one line of text, so a test can compare order and arguments in
// a single vector. Both tests bind its methods with on_main_loop, call the result as a network
// would, and look at heard after drain. The av::Tracked base goes with the last step below, where
// the receiver is destroyed while its handlers are still registered.
struct Receiver : av::Tracked {
    void loaded() { heard.push_back("loaded"); }
    // std::to_string writes six decimals, so 2.5 is heard as "2.500000", while the queue's own
    // record of the same reward reads "2.5".
    void rewarded(const AdMobReward& r) { heard.push_back("rewarded " + r.type + " " + std::to_string(r.amount)); }
    void failed(const std::string& message) { heard.push_back("failed " + message); }
    void result(VideoAdResult r) { heard.push_back(std::string("result ") + av::to_string(r)); }
    std::vector<std::string> heard;
};

// Calling a wrapped handler just posts it; the methods run inside drain, in posting order.
TEST(MainLoopQueue, NamedEventsThatRanAreKeptWithTheirArguments) {
    MainLoopQueue queue;
    Receiver receiver;
    auto loaded = av::on_main_loop(queue, "admob.rewarded.loaded", receiver, &Receiver::loaded);
    auto rewarded = av::on_main_loop(queue, "admob.rewarded.rewarded", receiver, &Receiver::rewarded);
    auto result = av::on_main_loop(queue, "video.show_result", receiver, &Receiver::result);
    loaded();
    rewarded(AdMobReward{"extra fuel", 2.5});
    // A plain post takes its turn between the named events but has no name to be kept under, so it
    // is missing from take_delivered below.
    queue.post([&receiver] { receiver.heard.push_back("unnamed"); });
    result(VideoAdResult::Skipped);
    EXPECT_TRUE(receiver.heard.empty());  // on the main loop only
    queue.drain();
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"loaded", "rewarded extra fuel 2.500000", "unnamed", "result Skipped"}));
    // A reward is kept as one argument with the amount ahead of the type, so a type with a space
    // in it, "extra fuel", stays whole.
    EXPECT_EQ(queue.take_delivered(), (std::vector<AdEventRecord>{{"admob.rewarded.loaded", {}},
                                                                  {"admob.rewarded.rewarded", {"2.5 extra fuel"}},
                                                                  {"video.show_result", {"Skipped"}}}));
    // Taking the records also empties the list.
    EXPECT_TRUE(queue.take_delivered().empty());
}

TEST(MainLoopQueue, AReplayDeliversTheRecordedEventsInsteadOfThePostedOnes) {
    MainLoopQueue queue;
    auto receiver = std::make_unique<Receiver>();
    auto loaded = av::on_main_loop(queue, "admob.rewarded.loaded", *receiver, &Receiver::loaded);
    // The returned callables are dropped here: the on_main_loop call itself registers the handler
    // under its name, and that is what a replay looks up.
    av::on_main_loop(queue, "admob.rewarded.rewarded", *receiver, &Receiver::rewarded);
    av::on_main_loop(queue, "admob.rewarded.failed_to_load", *receiver, &Receiver::failed);
    av::on_main_loop(queue, "video.show_result", *receiver, &Receiver::result);
    loaded();  // posted before the replay starts: dropped with the rest
    queue.start_replay();
    loaded();
    // Work without a name still runs during a replay; just the named posts give way to the
    // recorded ones.
    queue.post([&receiver] { receiver->heard.push_back("unnamed"); });
    av::log().clear();
    queue.replay_events({{"admob.rewarded.rewarded", {"10 coins"}},
                         {"admob.rewarded.failed_to_load", {"No fill"}},
                         {"admob.interstitial.closed", {}},         // no handler here
                         {"admob.rewarded.rewarded", {"lots coins"}},  // not an amount
                         {"video.show_result", {"Finished", "twice"}},  // too many arguments
                         {"video.show_result", {"Finished"}}});
    queue.drain();
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"unnamed", "rewarded coins 10.000000", "failed No fill", "result Finished"}));
    // Six events went in; one had no handler and two had arguments that did not fit, which leaves
    // three delivered and recorded.
    EXPECT_EQ(queue.take_delivered().size(), 3u);
    EXPECT_TRUE(av::log().contains("ADS: the recorded event admob.interstitial.closed has no handler in this run"));
    EXPECT_TRUE(av::log().contains("ADS: the recorded event admob.rewarded.rewarded has arguments its handler does not take"));

    queue.drain();  // each frame's events are delivered once
    EXPECT_EQ(receiver->heard.size(), 4u);
    receiver.reset();  // a handler whose receiver is gone runs nothing
    queue.replay_events({{"admob.rewarded.loaded", {}}});
    queue.drain();
}

}  // namespace
