// The ad start-up component: the configuration download and its strict
// reading, the identifiers it keeps, the hand-over to the facade in order,
// once per run, and the wrapper operations.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/common/game_settings.h"
#include "platform/log/printable.h"
#include "platform/net/http.h"
#include "tests/game/ads/ad_fixture.h"

namespace ad_test {
namespace {

// Answers every download at once with the reply set last, and keeps the URLs asked for.
class OneReplyHttp : public av::HttpClient {
public:
    // The download is already finished when it is handed back, so the start-up routine goes on as
    // soon as it next looks at it. Nothing here waits for real time, which is why two frames are
    // enough for a whole start.
    std::shared_ptr<av::Download> get(const std::string& url) override {
        urls.push_back(url);
        auto d = std::make_shared<av::Download>();
        d->url = url;
        d->finished = true;
        // With the network down the download counts as finished but keeps its default status, ok
        // flag and body, which the component reports as "no reply".
        if (!network_down) {
            d->status = status;
            // A 404 or 500 still delivers its body, so a test can send a good document with a bad
            // status.
            d->ok = status >= 200 && status < 300;
            d->body = body;
        }
        return d;
    }

    // Assigning a new OneReplyHttp resets these settings and empties the URL list in one step.
    bool network_down = false;
    int status = 200;
    std::string body;
    Names urls;
};

// Ten members without spaces; member 3 may be given another value as JSON text.
std::string document(const std::string& third = "\"id-3\"", int members = 10) {
    // The text for member 3 is inserted as it stands, so a JSON string must bring its own quotes.
    // For example document("42", 4) gives {"m0":"id-0","m1":"id-1","m2":"id-2","m3":42}.
    std::string doc = "{";
    for (int i = 0; i < members; ++i) {
        if (i > 0) doc += ",";
        doc += "\"m" + std::to_string(i) + "\":" + (i == 3 ? third : "\"id-" + std::to_string(i) + "\"");
    }
    return doc + "}";
}

// The tests compare this list as a whole, so a missing, extra or reordered call fails. The video
// network comes before the rewarded request, the same order that hand_over() uses in the facade's
// own tests.
const Names kHandOverCalls = {
    "admob.banner.create",          "admob.banner.load",          "admob.banner.hide",
    "admob.medium_rectangle.create", "admob.medium_rectangle.load", "admob.medium_rectangle.hide",
    "admob.adaptive_banner.create", "admob.adaptive_banner.load", "admob.adaptive_banner.hide",
    "admob.interstitial.create",    "admob.interstitial.load",    "video.initialize",
    "admob.rewarded.load",
};

class AdInitializeTest : public AdWorldTest {
protected:
    // The client must be in place before the first step, because the component asks for its
    // document there. The body is still empty at that point, so this first start is rejected and
    // initializeOnce stays true; that is what lets a test set a body and have start_another()
    // download again.
    AdInitializeTest() {
        auto owned = std::make_unique<OneReplyHttp>();
        // The world takes over the client, and the raw pointer is kept so that a test can change
        // the reply and read the URLs later.
        http = owned.get();
        world.set_http(std::move(owned));
        av::SceneObject& ads_object = world.create_object("Ads");
        facade = &ads_object.add_component<AdsManager>();
        starter = &ads_object.add_component<adInitialize>();
        step();  // the start-up routine begins and waits for the download
        step();
    }

    // A new facade on new networks in place of the fixture's, with a clean class-wide slate.
    void fresh_facade() {
        // The facade and starter sit on the same object, so both go here and starter must not be
        // used after this call. The frame runs before the networks are replaced, so the old facade
        // is gone by then. Shared state is reset last, because a successful parse leaves
        // initializeOnce false and the next start would then skip its download.
        world.remove(facade->object());
        step();
        auto owned = std::make_unique<av::SimulatedAdNetworks>();
        ads = owned.get();
        world.set_ads(std::move(owned));
        av::reset_shared_state();
        facade = &world.create_object("Ads").add_component<AdsManager>();
    }

    // Another start-up component starts, as when its scene is loaded again.
    adInitialize& start_another() {
        // The object stays in the world after the call, so the returned reference holds until the
        // test removes it. Two frames are run as in the constructor: one to begin the download,
        // one to read the reply.
        adInitialize& again = world.create_object("Again").add_component<adInitialize>();
        step();
        step();
        return again;
    }

    OneReplyHttp* http = nullptr;
    AdsManager* facade = nullptr;
    adInitialize* starter = nullptr;
};

// The nine identifiers come from members 1 to 9. Member 0 is present in the documents but ends up
// in no field and in no log line.
TEST_F(AdInitializeTest, ADocumentWithTenTextMembersFirstIsTakenByPosition) {
    struct Case {
        const char* what;
        std::string body;
        std::string adaptive_id;
    };
    // The escaped quote is the hard case: the JSON text "id-\"3" means id-"3, and cutting the
    // reply at its quotes would push id-4 to id-9 out of place. The case with further members
    // drops the closing brace of a good document and appends a number and an object, which are
    // accepted because they follow the tenth member.
    const Case cases[] = {
        {"ten members without spaces", document(), "id-3"},
        {"spaces and line breaks between members", " {\n \"m0\" : \"id-0\",\n \"m1\":\"id-1\", \"m2\":\"id-2\","
                                                     "\"m3\":\"id-3\",\"m4\":\"id-4\",\"m5\":\"id-5\",\"m6\":\"id-6\","
                                                     "\"m7\":\"id-7\",\"m8\":\"id-8\",\"m9\":\"id-9\"\n}\n",
         "id-3"},
        {"further members after the tenth", document().substr(0, document().size() - 1) + ",\"m10\":5,\"m11\":{}}",
         "id-3"},
        {"an escaped quote shifts nothing", document(R"("id-\"3")"), "id-\"3"},
        {"spaces inside a value are kept", document(R"(" id 3 ")"), " id 3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_facade();
        forget_log();
        http->body = c.body;

        adInitialize& a = start_another();
        // The flag reads the other way round from its name: it is true until a document has been
        // parsed, and false from then on.
        EXPECT_FALSE(adInitialize::initializeOnce);
        // Pointers let one table cover both kinds of field: the three Facebook identifiers are
        // class-wide, the other six belong to the component that did the parsing.
        const std::array<std::pair<const av::AdUnitId*, std::string>, 9> kept = {{
            {&a.BannerId, "id-1"},
            {&a.BannerBigId, "id-2"},
            {&a.BannerAdaptiveId, c.adaptive_id},
            {&a.InterstitialId, "id-4"},
            {&a.admobRewardedVideo, "id-5"},
            {&adInitialize::FacebookBannerId, "id-6"},
            {&adInitialize::FacebookInterstitialId, "id-7"},
            {&adInitialize::FacebookRewardedVideo, "id-8"},
            {&a.vidnetid, "id-9"},
        }};
        for (const auto& [field, value] : kept) EXPECT_EQ(*field, value);

        // The reply is logged first, with control characters escaped because one case contains
        // line breaks. The identifiers follow in order, except vidnetid, which is kept but not
        // logged.
        EXPECT_EQ(log_lines(), (Names{av::escape_controls(c.body), "BannerId : id-1", "BannerBigId : id-2",
                                      "BannerAdaptiveId : " + c.adaptive_id, "InterstitialId : id-4",
                                      "admobRewardedVideo : id-5", "FacebookBannerId : id-6",
                                      "FacebookInterstitialId : id-7", "FacebookRewardedVideo : id-8"}));
        EXPECT_EQ(ads->take_calls(), kHandOverCalls);
        EXPECT_EQ(*ads->find("admob.banner")->unit, "id-1");
        EXPECT_EQ(*ads->find("admob.adaptive_banner")->unit, c.adaptive_id);
        EXPECT_EQ(*ads->find("admob.rewarded")->unit, "id-5");
        // The last member is handed to the video network as its unit.
        EXPECT_EQ(*ads->find("video")->unit, "id-9");
        world.remove(a.object());
    }
}

TEST_F(AdInitializeTest, ItemsHoldTheReplySplitAtEveryDoubleQuote) {
    http->body = document();
    adInitialize& a = start_another();
    // Ten members with four quotes each make 40 cuts and so 41 pieces. They run {, m0, :, id-0, a
    // comma, m1, :, id-1 and so on, so the value of member i is piece 4 * i + 3: 3 for m0 and 7
    // for m1.
    ASSERT_EQ(a.items.size(), 41u);
    EXPECT_EQ(a.items.front(), "{");
    EXPECT_EQ(a.items[3], "id-0");
    EXPECT_EQ(a.items[7], "id-1");
    EXPECT_EQ(a.items.back(), "}");
}

TEST_F(AdInitializeTest, ARejectedReplyKeepsNothingAndTheNextStartDownloadsAgain) {
    struct Case {
        const char* what;
        std::function<void(OneReplyHttp&)> reply;
    };
    // Several replies are chosen to pass a weaker check. The error page holds 202 double quotes,
    // more than enough pieces to fill the identifiers by counting; the array holds ten texts but
    // no members; the server error comes with a faultless document and must fail on its status
    // alone.
    const Case cases[] = {
        {"nine members", [](OneReplyHttp& h) { h.body = document("\"id-3\"", 9); }},
        {"a value that is not a text", [](OneReplyHttp& h) { h.body = document("42"); }},
        {"a null value", [](OneReplyHttp& h) { h.body = document("null"); }},
        {"an error page", [](OneReplyHttp& h) {
             h.status = 404;
             h.body = "<html><head><title>\"Not found\"</title></head><body>" + std::string(200, '"') + "</body></html>";
         }},
        {"a server error with a good document", [](OneReplyHttp& h) {
             h.status = 500;
             h.body = document();
         }},
        {"not JSON", [](OneReplyHttp& h) { h.body = document().substr(0, 60); }},
        {"ten texts in an array", [](OneReplyHttp& h) {
             h.body = R"(["a","b","c","d","e","f","g","h","i","j"])";
         }},
        {"an empty reply", [](OneReplyHttp& h) { h.body.clear(); }},
        {"no network", [](OneReplyHttp& h) { h.network_down = true; }},
    };
    // No new facade is needed between cases, because a rejected reply leaves initializeOnce true
    // and hands nothing over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *http = OneReplyHttp{};
        c.reply(*http);
        ads->take_calls();
        forget_log();

        adInitialize& a = start_another();
        EXPECT_TRUE(adInitialize::initializeOnce);
        EXPECT_EQ(a.BannerId, std::nullopt);
        EXPECT_EQ(a.vidnetid, std::nullopt);
        EXPECT_EQ(adInitialize::FacebookBannerId, std::nullopt);
        // The reply is logged before it is judged, so a rejected one still gives a line, and an
        // empty reply or no reply gives an empty line.
        Names logged{http->network_down ? "" : http->body};
        // A failed download adds a second line with its reason. A document that arrives but is
        // rejected adds none.
        if (http->network_down) logged.push_back("ADS: cannot download the ad configuration: no reply");
        if (http->status >= 300 && !http->network_down) {
            logged.push_back("ADS: cannot download the ad configuration: HTTP status " + std::to_string(http->status));
        }
        EXPECT_EQ(log_lines(), logged);
        EXPECT_EQ(ads->take_calls(), Names{});
        // The client was replaced at the top of the loop, so the count covers this start alone.
        EXPECT_EQ(http->urls.size(), 1u);

        start_another();
        EXPECT_EQ(http->urls.size(), 2u);
    }
}

TEST_F(AdInitializeTest, AfterOneParseAStartSetsTheTimeScaleButDoesNotDownloadAgain) {
    http->body = document();
    start_another();
    ASSERT_FALSE(adInitialize::initializeOnce);
    http->urls.clear();
    ads->take_calls();

    // The scale is set to 0 first, so that the 1 read afterwards can only come from the new start.
    world.set_time_scale(0.0f);
    adInitialize& again = start_another();
    EXPECT_EQ(world.time_scale(), 1.0f);
    EXPECT_EQ(http->urls, Names{});
    // The parsed identifiers stay with the component that read them; a later one has its own
    // fields empty and hands nothing over.
    EXPECT_EQ(again.BannerId, std::nullopt);
    EXPECT_EQ(ads->take_calls(), Names{});
}

TEST_F(AdInitializeTest, TheDocumentIsFetchedFromTheEndpointSetting) {
    // The constructor's start has already made its one download, so the list holds that URL.
    EXPECT_EQ(http->urls,
              Names{game::game_settings().ad_config_endpoint + "/games_admob_ids/quenmarlo/aerovelt.json"});
    // A base address that ends in a slash must not give a double slash before the path.
    EXPECT_EQ(adInitialize::config_url("http://127.0.0.1:8080/"),
              "http://127.0.0.1:8080/games_admob_ids/quenmarlo/aerovelt.json");
}

TEST_F(AdInitializeTest, WithoutAFacadeTheIdentifiersAreStillKept) {
    world.remove(facade->object());
    step();
    // The class-wide reference is cleared as well, so it cannot lead the component to the facade
    // just removed.
    AdsManager::_instance.reset();
    http->body = document();
    adInitialize& a = start_another();
    EXPECT_FALSE(adInitialize::initializeOnce);
    EXPECT_EQ(a.BannerId, "id-1");
    EXPECT_EQ(ads->take_calls(), Names{});
}

TEST_F(AdInitializeTest, EachWrapperReachesTheFacade) {
    struct Case {
        void (adInitialize::*wrapper)();
        const char* name;
        // An empty list means that the wrapper must cause no call on the simulated networks.
        Names calls;
    };
    const Case cases[] = {
        {&adInitialize::showAdmobBanner, "showAdmobBanner", {"admob.banner.show"}},
        {&adInitialize::hideAdmobBanner, "hideAdmobBanner", {"admob.banner.hide"}},
        {&adInitialize::ShowAdaptiveBanner, "ShowAdaptiveBanner", {"admob.adaptive_banner.show"}},
        {&adInitialize::HideAdaptiveBanner, "HideAdaptiveBanner", {"admob.adaptive_banner.hide"}},
        {&adInitialize::showAdmobInterstitial, "showAdmobInterstitial", {"admob.interstitial.show"}},
        {&adInitialize::requestAdmobRewarded, "requestAdmobRewarded", {"admob.rewarded.load"}},
        {&adInitialize::showVidnetAD, "showVidnetAD", {"video.show"}},
        {&adInitialize::showApplovinAD, "showApplovinAD", {}},
        {&adInitialize::showHeyzap, "showHeyzap", {}},
        {&adInitialize::showTestSuite, "showTestSuite", {}},
        {&adInitialize::showSmallNativeAd, "showSmallNativeAd", {}},
        {&adInitialize::showmediumNativeAd, "showmediumNativeAd", {}},
        {&adInitialize::showlargeNativeAd, "showlargeNativeAd", {}},
        {&adInitialize::hideSmallNativeAd, "hideSmallNativeAd", {}},
        {&adInitialize::hideMediumNativeAd, "hideMediumNativeAd", {}},
    };
    http->body = document();
    adInitialize& a = start_another();
    // This second lets the loads begun by the hand-over finish. Without it the interstitial and
    // the video would not be ready, and their wrappers would not give the show calls the table
    // expects.
    run_for(1.0);
    ads->take_calls();
    forget_log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (a.*c.wrapper)();
        EXPECT_EQ(ads->take_calls(), c.calls);
    }
    // One check after the loop covers the whole table, since none of the wrappers in it may log.
    EXPECT_EQ(log_lines(), Names{});

    run_for(1.0);  // the rewarded video requested above has loaded
    a.showAdmobRewarded();
    EXPECT_EQ(ads->take_calls(), Names{"admob.rewarded.show"});

    // The wish is raised by hand, so that hideInterstitial() has something to clear.
    facade->showAdmobInsterstitial = true;
    a.hideInterstitial();
    EXPECT_FALSE(facade->showAdmobInsterstitial);

    forget_log();
    // This wrapper is kept out of the table because, unlike the other native-ad wrappers, it
    // writes a log line.
    a.hideLargeNativeAd();
    EXPECT_EQ(log_lines(), Names{"hide large native ad"});
}

}  // namespace
}  // namespace ad_test
