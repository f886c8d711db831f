/*
 * Plays three ad SDKs in memory, each on a simulated network of its own. The SDK-facing classes
 * are thin handles that record the call and change a shared Ad; loading, showing and raising
 * events go through the common helpers near the end. A load schedules its answer on the ad's
 * network, and advance_networks moves time forward so that due answers and events run. Tests play
 * the user through end_shown and click. One non-recursive mutex guards the ads and the call
 * record, so a helper that locks must be called with it released, and events are raised outside
 * it.
 */
#include "platform/ads/simulated_ad_networks.h"

#include <algorithm>
#include <charconv>

#include "platform/core/scene_object.h"

namespace av {
namespace {

enum class Network { AdMob, Audience, Video };

// Goes by the prefix, so a name with neither prefix, such as "video", falls through to the video
// network.
Network network_for(std::string_view name) {
    if (name.starts_with("admob.")) return Network::AdMob;
    if (name.starts_with("audience.")) return Network::Audience;
    return Network::Video;
}

// Matching the ending covers both SDKs at once: "admob.adaptive_banner" and "audience.banner" are
// banners, while "admob.rewarded" and "video" count as full-screen ads.
bool is_banner_name(std::string_view name) {
    return name.ends_with("banner") || name.ends_with("medium_rectangle");
}

// Writes the shortest text that reads back as the same number, whatever the locale: 12.5 gives
// "12.5" and 0.0 gives "0". The shortest form of a double fits well within the buffer.
std::string number_text(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// An Audience Network ad logs its impression once it has been on screen this long.
constexpr double kImpressionSeconds = 1.0;

// The adaptive test comes first, so an adaptive size keeps its own name whatever its width and
// height. A size that is neither adaptive nor the medium rectangle is a plain banner.
const char* admob_banner_name(const AdMobSize& size) {
    if (size.adaptive) return "admob.adaptive_banner";
    if (size == AdMobSize::medium_rectangle()) return "admob.medium_rectangle";
    return "admob.banner";
}

}  // namespace

// State of one ad, shared between its SDK-facing object and the work queued on the networks.
// Queued events hold a shared_ptr, so an Ad can outlive the object the game destroyed; `disposed`
// marks that stage.
struct SimulatedAdNetworks::Ad {
    Ad(const std::string& ad_name, AdUnitId ad_unit)
        : name(ad_name), network(network_for(ad_name)), banner(is_banner_name(ad_name)), unit(std::move(ad_unit)) {}

    // Name, network and kind are fixed at construction, which is why they can be read without the
    // mutex.
    const std::string name;
    const Network network;
    const bool banner;

    // Guarded by SimulatedAdNetworks::mutex_.
    AdUnitId unit;
    bool disposed = false;
    bool loaded = false;
    bool shown = false;  // a banner: shown rather than hidden; a full-screen ad: on screen
    bool valid = false;
    bool impression_logged = false;  // since the last load
    // Goes up by one with each load, so that an answer can tell whether it belongs to the latest
    // request.
    std::uint64_t load_serial = 0;
    std::string position;
    int width = 0;   // a banner's size (see AdState)
    int height = 0;
    double shown_at = 0.0;  // a full-screen ad: when it went on screen
    // Kept apart from the reference below: once the object is gone the reference is empty, but the
    // ad must still count as registered so that its events are dropped.
    bool registered = false;
    Ref<SceneObject> registered_object;
    std::function<void(VideoAdResult)> on_result;  // the video on screen

    // Only a banner needs `loaded` here. A full-screen ad uses its load up when it goes on screen,
    // so it is visible with `loaded` false. A banner shown before its load is answered stays
    // invisible until then.
    bool visible() const { return !disposed && shown && (!banner || loaded); }

    // Raised with the mutex released.
    AdEvent<> on_loaded;
    AdEvent<const std::string&> on_failed;
    AdEvent<> on_impression;
    AdEvent<> on_clicked;
    AdEvent<> on_opening;
    AdEvent<> on_started;
    AdEvent<const AdMobReward&> on_rewarded;
    AdEvent<> on_validated;
    AdEvent<> on_not_validated;
    AdEvent<> on_closed;
    AdEvent<> on_activity_destroyed;
};

// --- AdMob ---------------------------------------------------------------------

class SimulatedAdNetworks::AdMobBannerSim final : public AdMobBannerView {
public:
    AdMobBannerSim(SimulatedAdNetworks& nets, std::shared_ptr<Ad> ad) : nets_(nets), ad_(std::move(ad)) {}
    // Marks the ad disposed instead of freeing it outright, since queued work may still hold it;
    // emit then drops its events.
    ~AdMobBannerSim() override { nets_.dispose(*ad_); }

    void load_ad(const AdMobRequest&) override {
        nets_.record_call(*ad_, "load");
        nets_.load(ad_);
    }
    void show() override { set_shown(true, "show"); }
    void hide() override { set_shown(false, "hide"); }

private:
    void set_shown(bool shown, std::string_view verb) {
        // Must come before the lock below, because record_call takes the same mutex.
        nets_.record_call(*ad_, verb);
        const std::lock_guard lock(nets_.mutex_);
        ad_->shown = shown;
    }

    SimulatedAdNetworks& nets_;
    std::shared_ptr<Ad> ad_;
};

class SimulatedAdNetworks::AdMobInterstitialSim final : public AdMobInterstitial {
public:
    AdMobInterstitialSim(SimulatedAdNetworks& nets, std::shared_ptr<Ad> ad) : nets_(nets), ad_(std::move(ad)) {}
    ~AdMobInterstitialSim() override { nets_.dispose(*ad_); }

    void load_ad(const AdMobRequest&) override {
        nets_.record_call(*ad_, "load");
        nets_.load(ad_);
    }
    bool is_loaded() const override { return nets_.is_loaded(*ad_); }
    void show() override {
        nets_.record_call(*ad_, "show");
        nets_.put_on_screen(*ad_);
    }
    AdEvent<>& on_ad_loaded() override { return ad_->on_loaded; }
    AdEvent<>& on_ad_closed() override { return ad_->on_closed; }

private:
    SimulatedAdNetworks& nets_;
    std::shared_ptr<Ad> ad_;
};

// One ad serves every rewarded load, unlike banners and interstitials, which get a new Ad for each
// object created. The handlers a game adds therefore stay in place from one video to the next.
class SimulatedAdNetworks::AdMobRewardedSim final : public AdMobRewardedVideo {
public:
    explicit AdMobRewardedSim(SimulatedAdNetworks& nets) : nets_(nets), ad_(nets.make_ad("admob.rewarded", {})) {}

    void load_ad(const AdMobRequest&, const AdUnitId& ad_unit_id) override {
        {
            // The unit has to be stored before load, which checks it. The inner scope releases the
            // mutex, which both record_call and load take again.
            const std::lock_guard lock(nets_.mutex_);
            ad_->unit = ad_unit_id;
        }
        nets_.record_call(*ad_, "load");
        nets_.load(ad_);
    }
    bool is_loaded() const override { return nets_.is_loaded(*ad_); }
    void show() override {
        nets_.record_call(*ad_, "show");
        // With nothing loaded, the call is recorded but no event follows.
        if (!nets_.put_on_screen(*ad_)) return;
        nets_.raise_soon(ad_, [](Ad& a) { a.on_opening.raise(); });
        nets_.raise_soon(ad_, [](Ad& a) { a.on_started.raise(); });
    }
    AdEvent<>& on_ad_loaded() override { return ad_->on_loaded; }
    AdEvent<const std::string&>& on_ad_failed_to_load() override { return ad_->on_failed; }
    AdEvent<>& on_ad_opening() override { return ad_->on_opening; }
    AdEvent<>& on_ad_started() override { return ad_->on_started; }
    AdEvent<const AdMobReward&>& on_ad_rewarded() override { return ad_->on_rewarded; }
    AdEvent<>& on_ad_closed() override { return ad_->on_closed; }

private:
    SimulatedAdNetworks& nets_;
    std::shared_ptr<Ad> ad_;
};

class SimulatedAdNetworks::AdMobSim final : public AdMob {
public:
    explicit AdMobSim(SimulatedAdNetworks& nets) : nets_(nets), rewarded_(nets) {}

    std::unique_ptr<AdMobBannerView> create_banner_view(const AdUnitId& ad_unit_id, AdMobSize size,
                                                        AdMobPosition position) override {
        auto ad = nets_.make_ad(admob_banner_name(size), ad_unit_id);
        {
            const std::lock_guard lock(nets_.mutex_);
            // Set before any load is made, so the banner needs no show call: visible() turns true
            // when the load fills. A hide before the answer clears the flag, and the banner then
            // loads unseen.
            ad->shown = true;  // a new banner view appears as soon as it has loaded
            ad->position = position == AdMobPosition::Top ? "top" : "bottom-left";
            ad->width = size.width;
            ad->height = size.height;
        }
        nets_.record_call(*ad, "create");
        return std::make_unique<AdMobBannerSim>(nets_, std::move(ad));
    }
    std::unique_ptr<AdMobInterstitial> create_interstitial(const AdUnitId& ad_unit_id) override {
        auto ad = nets_.make_ad("admob.interstitial", ad_unit_id);
        nets_.record_call(*ad, "create");
        return std::make_unique<AdMobInterstitialSim>(nets_, std::move(ad));
    }
    AdMobRewardedVideo& rewarded_video() override { return rewarded_; }

private:
    SimulatedAdNetworks& nets_;
    AdMobRewardedSim rewarded_;
};

// --- Audience Network ------------------------------------------------------------

template <class Interface>
class SimulatedAdNetworks::AudienceAdSim : public Interface {
public:
    AudienceAdSim(SimulatedAdNetworks& nets, std::shared_ptr<Ad> ad) : nets_(nets), ad_(std::move(ad)) {
        nets_.record_call(*ad_, "create");
    }
    ~AudienceAdSim() override { nets_.dispose(*ad_); }

    // Changes the thread the events are raised on: from here on emit hands them to the main loop
    // and ties them to the object's lifetime. The events read this state when they are raised, so
    // it also affects a load already under way.
    void register_with(SceneObject& object) override {
        const std::lock_guard lock(nets_.mutex_);
        ad_->registered = true;
        ad_->registered_object.reset(&object);
    }
    void load_ad() override {
        nets_.record_call(*ad_, "load");
        nets_.load(ad_);
    }
    // Differs from is_loaded: validity is set by the load's answer and cleared by the next load,
    // and showing the ad does not change it.
    bool is_valid() const override {
        const std::lock_guard lock(nets_.mutex_);
        return !ad_->disposed && ad_->valid;
    }
    AdEvent<>& on_loaded() override { return ad_->on_loaded; }
    AdEvent<const std::string&>& on_failed() override { return ad_->on_failed; }
    AdEvent<>& on_impression_logged() override { return ad_->on_impression; }
    AdEvent<>& on_clicked() override { return ad_->on_clicked; }

protected:
    SimulatedAdNetworks& nets_;
    std::shared_ptr<Ad> ad_;
};

class SimulatedAdNetworks::AudienceAdViewSim final : public AudienceAdSim<AudienceNetworkAdView> {
public:
    using AudienceAdSim::AudienceAdSim;

    void show(AudienceNetworkAdPosition position) override {
        switch (position) {
            case AudienceNetworkAdPosition::Top:
                place("top");
                break;
            case AudienceNetworkAdPosition::Bottom:
                place("bottom");
                break;
            case AudienceNetworkAdPosition::Custom:
                place("0,0");
                break;
        }
    }
    // Builds the "x,y" form of the position, so 0 and 50.5 give "0,50.5", in line with the "0,0"
    // used for Custom.
    void show(double x, double y) override { place(number_text(x) + "," + number_text(y)); }

private:
    // A banner logs its impression the first time it is on screen after a load.
    void place(std::string position) {
        nets_.record_call(*ad_, "show");
        bool impression = false;
        {
            const std::lock_guard lock(nets_.mutex_);
            ad_->shown = true;
            ad_->position = std::move(position);
            // Covers a banner placed after its load was answered; load handles one that was
            // already placed. For example, a load answered at 2 s and a first show at 3 s raise
            // the impression at about 4 s, and moving the banner later raises no second one.
            impression = ad_->loaded && !ad_->impression_logged;
            // Set when the event is scheduled, not when it is raised, so another show within the
            // delay cannot schedule it twice.
            if (impression) ad_->impression_logged = true;
        }
        if (impression) nets_.raise_after(ad_, kImpressionSeconds, [](Ad& a) { a.on_impression.raise(); });
    }
};

template <class Interface>
class SimulatedAdNetworks::AudienceFullScreenSim : public AudienceAdSim<Interface> {
public:
    using AudienceAdSim<Interface>::AudienceAdSim;

    // The base class depends on the template parameter, so its members are found only through
    // this->.
    bool is_loaded() const override { return this->nets_.is_loaded(*this->ad_); }
    void show() override {
        this->nets_.record_call(*this->ad_, "show");
        // The impression is scheduled only when the ad really went on screen; a show without a
        // load leaves just the recorded call.
        if (this->nets_.put_on_screen(*this->ad_)) {
            this->nets_.raise_after(this->ad_, kImpressionSeconds, [](Ad& a) { a.on_impression.raise(); });
        }
    }
    AdEvent<>& on_closed() override { return this->ad_->on_closed; }
    AdEvent<>& on_activity_destroyed() override { return this->ad_->on_activity_destroyed; }
};

class SimulatedAdNetworks::AudienceRewardedSim final : public AudienceFullScreenSim<AudienceNetworkRewardedVideo> {
public:
    using AudienceFullScreenSim::AudienceFullScreenSim;

    AdEvent<>& on_reward_validated() override { return ad_->on_validated; }
    AdEvent<>& on_reward_not_validated() override { return ad_->on_not_validated; }
};

class SimulatedAdNetworks::AudienceSim final : public AudienceNetwork {
public:
    explicit AudienceSim(SimulatedAdNetworks& nets) : nets_(nets) {}

    // Writes the call record directly because no Ad stands for the SDK itself. Loads answered
    // after an uninitialised request fail, since load tests the flag when the request is made, not
    // when the answer is due.
    void initialize() override {
        const std::lock_guard lock(nets_.mutex_);
        nets_.calls_.emplace_back("audience.initialize");
        nets_.audience_initialized_ = true;
    }
    std::unique_ptr<AudienceNetworkAdView> create_ad_view(const AdUnitId& placement_id, int height) override {
        auto ad = nets_.make_ad("audience.banner", placement_id);
        {
            const std::lock_guard lock(nets_.mutex_);
            // Only the height is given here; the width keeps its 0, which AdState defines as the
            // full width.
            ad->height = height;
        }
        return std::make_unique<AudienceAdViewSim>(nets_, std::move(ad));
    }
    std::unique_ptr<AudienceNetworkInterstitial> create_interstitial(const AdUnitId& placement_id) override {
        return std::make_unique<AudienceFullScreenSim<AudienceNetworkInterstitial>>(
            nets_, nets_.make_ad("audience.interstitial", placement_id));
    }
    std::unique_ptr<AudienceNetworkRewardedVideo> create_rewarded_video(const AdUnitId& placement_id) override {
        return std::make_unique<AudienceRewardedSim>(nets_, nets_.make_ad("audience.rewarded", placement_id));
    }

private:
    SimulatedAdNetworks& nets_;
};

// --- the video-ad network ----------------------------------------------------------

class SimulatedAdNetworks::VideoSim final : public VideoAdNetwork {
public:
    explicit VideoSim(SimulatedAdNetworks& nets) : nets_(nets), ad_(nets.make_ad("video", {})) {}

    bool is_initialized() const override {
        const std::lock_guard lock(nets_.mutex_);
        return initialized_;
    }
    void initialize(const AdUnitId& game_id, bool /*test_mode*/) override {
        nets_.record_call(*ad_, "initialize");
        {
            const std::lock_guard lock(nets_.mutex_);
            // A repeated call is recorded but starts no second load. An unusable id leaves the
            // network uninitialised, so a later call with a usable one still works.
            if (initialized_ || !is_usable(game_id)) return;
            initialized_ = true;
            ad_->unit = game_id;
        }
        // Runs after the scope above has stored the unit and released the mutex. Readiness follows
        // only after the configured delay.
        nets_.load(ad_);
    }
    bool is_ready() const override { return nets_.is_loaded(*ad_); }
    void show(std::function<void(VideoAdResult)> on_result) override {
        nets_.record_call(*ad_, "show");
        if (nets_.put_on_screen(*ad_)) {
            const std::lock_guard lock(nets_.mutex_);
            // Kept in the ad until end_shown takes it out and reports how the video ended.
            ad_->on_result = std::move(on_result);
        } else if (on_result) {
            // A show without a ready video reports Failed through the network, not from inside
            // this call, so the caller's code is not re-entered.
            nets_.network_of(*ad_).after(0.0, [on_result] { on_result(VideoAdResult::Failed); });
        }
    }

private:
    SimulatedAdNetworks& nets_;
    std::shared_ptr<Ad> ad_;
    bool initialized_ = false;  // guarded by nets_.mutex_
};

// --- the networks ----------------------------------------------------------------------

const std::vector<std::string>& SimulatedAdNetworks::ad_names() {
    static const std::vector<std::string> names{
        "admob.banner",    "admob.medium_rectangle", "admob.adaptive_banner", "admob.interstitial", "admob.rewarded",
        "audience.banner", "audience.interstitial",  "audience.rewarded",     "video"};
    return names;
}

SimulatedAdNetworks::SimulatedAdNetworks() {
    // Comes first so that each name has its default fill before an SDK exists that could load.
    // Creating the AdMob and video SDKs already makes the "admob.rewarded" and "video" ads, which
    // therefore appear in ads() from the start.
    for (const std::string& name : ad_names()) fills_.emplace(name, AdFill{});
    admob_ = std::make_unique<AdMobSim>(*this);
    audience_ = std::make_unique<AudienceSim>(*this);
    video_ = std::make_unique<VideoSim>(*this);
}

// Defined here because the SDK classes behind the unique_ptrs are only complete in this source
// file.
SimulatedAdNetworks::~SimulatedAdNetworks() = default;

AdMob& SimulatedAdNetworks::admob() { return *admob_; }
AudienceNetwork& SimulatedAdNetworks::audience_network() { return *audience_; }
VideoAdNetwork& SimulatedAdNetworks::video_ads() { return *video_; }

void SimulatedAdNetworks::advance_networks(double now_seconds) {
    {
        const std::lock_guard lock(mutex_);
        // The clock is updated before the networks advance, so work they run now sees the new
        // time. Taking the maximum keeps it from running backwards: after 5.0, a call with 4.0
        // leaves 5.0.
        now_seconds_ = std::max(now_seconds_, now_seconds);
    }
    admob_network_.advance_to(now_seconds);
    audience_network_.advance_to(now_seconds);
    video_network_.advance_to(now_seconds);
}

// A load copies its fill when requested, so a change here does not touch loads under way. The
// reward and the server's verdict are instead read when the ad ends, so those can still be changed
// while it is on screen.
bool SimulatedAdNetworks::configure(std::string_view name, const AdFill& fill) {
    if (name == "all") {
        for (auto& [ad_name, f] : fills_) f = fill;
        return true;
    }
    const auto it = fills_.find(name);
    if (it == fills_.end()) return false;
    it->second = fill;
    return true;
}

// Returns a reference into the table, which shows later configure calls; copy it where the values
// must stay fixed. An unknown name gets the default fill.
const AdFill& SimulatedAdNetworks::fill_of(std::string_view name) const {
    static const AdFill unknown;
    const auto it = fills_.find(name);
    return it == fills_.end() ? unknown : it->second;
}

// Copies the states out under the lock, so the caller gets a consistent snapshot that later events
// do not alter.
std::vector<SimulatedAdNetworks::AdState> SimulatedAdNetworks::ads() const {
    std::vector<AdState> out;
    const std::lock_guard lock(mutex_);
    for (const auto& weak : ads_) {
        const auto ad = weak.lock();
        if (!ad || ad->disposed) continue;
        out.push_back(state_of(*ad));
    }
    return out;
}

std::unique_ptr<SimulatedAdNetworks::AdState> SimulatedAdNetworks::find(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    const auto ad = find_ad(name, [](const Ad&) { return true; });
    if (!ad) return nullptr;
    return std::make_unique<AdState>(state_of(*ad));
}

SimulatedAdNetworks::AdState SimulatedAdNetworks::state_of(const Ad& ad) const {
    // Banners report 0 seconds even while visible. A full-screen ad shown at 3.0 with the clock at
    // 4.5 reports 1.5.
    const bool on_screen = !ad.banner && ad.visible();
    return {ad.name,  ad.unit,  ad.loaded, ad.visible(), ad.position,
            ad.width, ad.height, on_screen ? now_seconds_ - ad.shown_at : 0.0};
}

std::vector<std::string> SimulatedAdNetworks::visible() const {
    std::vector<std::string> out;
    // ads() takes the mutex itself, so it must not be held here.
    for (const AdState& ad : ads()) {
        if (ad.visible) out.push_back(ad.name);
    }
    return out;
}

std::vector<std::string> SimulatedAdNetworks::take_calls() {
    const std::lock_guard lock(mutex_);
    // Empties the record in the same locked step, so a call made by another thread lands in
    // exactly one take.
    return std::exchange(calls_, {});
}

// Takes the ad off screen under the lock, then queues the events for its network. The test for
// `shown` means a second ending of the same showing finds nothing and returns false.
bool SimulatedAdNetworks::end_shown(std::string_view name, AdEnding ending) {
    std::shared_ptr<Ad> ad;
    std::function<void(VideoAdResult)> on_result;
    {
        const std::lock_guard lock(mutex_);
        ad = find_ad(name, [](const Ad& a) { return !a.banner && a.shown; });
        if (!ad) return false;
        ad->shown = false;
        // Moving the callback out ensures one showing reports one result, and that the next video
        // starts without an old callback.
        on_result = std::exchange(ad->on_result, nullptr);
    }
    const AdFill& fill = fill_of(name);
    switch (ad->network) {
        case Network::AdMob:
            // Only a rewarded video watched to the end pays out, and the reward is queued ahead of
            // the close. The reward is copied into the event, so a later configure does not change
            // it.
            if (ending == AdEnding::Finish && name == "admob.rewarded") {
                raise_soon(ad, [reward = AdMobReward{fill.reward_type, fill.reward_amount}](Ad& a) {
                    a.on_rewarded.raise(reward);
                });
            }
            raise_soon(ad, [](Ad& a) { a.on_closed.raise(); });
            break;
        case Network::Audience:
            if (ending == AdEnding::Finish && name == "audience.rewarded") {
                if (fill.server_validates) {
                    raise_soon(ad, [](Ad& a) { a.on_validated.raise(); });
                } else {
                    raise_soon(ad, [](Ad& a) { a.on_not_validated.raise(); });
                }
            }
            // Leaving is the one ending without a close event. The destroyed screen is reported in
            // every case, so a game that waits only for the close would hang on Leave.
            if (ending != AdEnding::Leave) raise_soon(ad, [](Ad& a) { a.on_closed.raise(); });
            raise_soon(ad, [](Ad& a) { a.on_activity_destroyed.raise(); });
            break;
        case Network::Video: {
            // Close, Skip and Leave all become Skipped, since this network knows just three
            // results.
            const VideoAdResult result = ending == AdEnding::Finish ? VideoAdResult::Finished
                                         : ending == AdEnding::Fail ? VideoAdResult::Failed
                                                                    : VideoAdResult::Skipped;
            // The result goes straight to the callback, not through emit, because it belongs to
            // this one showing and not to the ad's lasting events.
            if (on_result) video_network_.after(0.0, [on_result, result] { on_result(result); });
            load(ad);  // the network fetches its next ad by itself
            break;
        }
    }
    return true;
}

bool SimulatedAdNetworks::click(std::string_view name) {
    std::shared_ptr<Ad> ad;
    {
        const std::lock_guard lock(mutex_);
        // Accepts banners as well as full-screen ads, as long as they are visible; a hidden or
        // still loading banner cannot be tapped.
        ad = find_ad(name, [](const Ad& a) { return a.visible(); });
    }
    if (!ad) return false;
    raise_soon(ad, [](Ad& a) { a.on_clicked.raise(); });
    return true;
}

// --- shared by the simulated SDKs ------------------------------------------------------

std::shared_ptr<SimulatedAdNetworks::Ad> SimulatedAdNetworks::make_ad(const std::string& name, AdUnitId unit) {
    auto ad = std::make_shared<Ad>(name, std::move(unit));
    const std::lock_guard lock(mutex_);
    // The list holds weak references, so it does not keep ads alive. Dropping the expired ones on
    // each creation stops it from growing as the game makes and destroys ads.
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
    ads_.push_back(ad);
    return ad;
}

void SimulatedAdNetworks::record_call(const Ad& ad, std::string_view verb) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(ad.name + "." + std::string(verb));
}

SimulatedNetwork& SimulatedAdNetworks::network_of(const Ad& ad) {
    switch (ad.network) {
        case Network::AdMob:
            return admob_network_;
        case Network::Audience:
            return audience_network_;
        case Network::Video:
            break;
    }
    return video_network_;
}

bool SimulatedAdNetworks::is_loaded(const Ad& ad) const {
    const std::lock_guard lock(mutex_);
    return !ad.disposed && ad.loaded;
}

// Check and change happen under one lock, so a single load cannot be shown twice. After a
// successful show, another returns false until a new load fills.
bool SimulatedAdNetworks::put_on_screen(Ad& ad) {
    const std::lock_guard lock(mutex_);
    if (ad.disposed || !ad.loaded) return false;
    ad.loaded = false;
    ad.shown = true;
    ad.shown_at = now_seconds_;
    return true;
}

// The flag is set before the call is recorded, and the inner scope is needed because record_call
// locks again.
void SimulatedAdNetworks::dispose(Ad& ad) {
    {
        const std::lock_guard lock(mutex_);
        ad.disposed = true;
        ad.shown = false;
    }
    record_call(ad, "destroy");
}

// Works in two stages: the request resets the ad and settles the outcome now, and the answer
// applies it after the delay. From the request on, the previous load no longer counts, even if the
// new one fails.
void SimulatedAdNetworks::load(const std::shared_ptr<Ad>& ad) {
    // Copied so that the answer keeps the settings in force at the time of the request.
    const AdFill fill = fill_of(ad->name);
    std::uint64_t serial = 0;
    std::string error = fill.error;
    {
        const std::lock_guard lock(mutex_);
        ad->loaded = false;
        ad->valid = false;
        ad->impression_logged = false;
        serial = ++ad->load_serial;
        // The checks run in order of weight: an unusable unit fails first, then a missing Audience
        // Network initialisation, and only then does the configured fill decide. So `fill` set to
        // true cannot rescue a bad id. An error left empty means the load is filled.
        if (!is_usable(ad->unit)) {
            error = ad->network == Network::Audience ? "Invalid placement id" : "Invalid ad unit id";
        } else if (ad->network == Network::Audience && !audience_initialized_) {
            error = "Audience Network SDK is not initialised";
        } else if (fill.fill) {
            error.clear();
        }
    }
    // Holds the ad weakly, so a pending answer does not keep a destroyed ad alive.
    network_of(*ad).after(fill.delay_seconds, [this, weak = std::weak_ptr<Ad>(ad), serial, error, valid = fill.valid] {
        const auto ad = weak.lock();
        if (!ad) return;
        const bool filled = error.empty();
        bool impression = false;
        {
            const std::lock_guard lock(mutex_);
            // If a second load starts before the first is answered, load_serial is 2 while the
            // first answer carries 1, so that answer is dropped and only the second one counts.
            if (ad->disposed || ad->load_serial != serial) return;  // destroyed, or loaded again since
            ad->loaded = filled;
            ad->valid = filled && valid;
            // The banner was placed before its load filled, so its time on screen starts now, and
            // place will not schedule this impression again.
            impression = filled && ad->banner && ad->network == Network::Audience && ad->shown;
            if (impression) ad->impression_logged = true;
        }
        if (ad->network == Network::Video) return;  // readiness is asked for, not announced
        if (filled) {
            // Already on the network's worker here, so the event goes out directly without waiting
            // for another advance.
            emit(ad, [](Ad& a) { a.on_loaded.raise(); });
        } else {
            emit(ad, [error](Ad& a) { a.on_failed.raise(error); });
        }
        if (impression) raise_after(ad, kImpressionSeconds, [](Ad& a) { a.on_impression.raise(); });
    });
}

// Looks at the ad when the event is due, not when it was scheduled. State is copied out under the
// lock and the handlers run after it is released, as they may call back into the SDK and lock
// again.
void SimulatedAdNetworks::emit(const std::shared_ptr<Ad>& ad, const std::function<void(Ad&)>& raise) {
    bool registered = false;
    Ref<SceneObject> object;
    {
        const std::lock_guard lock(mutex_);
        if (ad->disposed) return;
        registered = ad->network == Network::Audience && ad->registered;
        object = ad->registered_object;
    }
    if (!registered) {
        raise(*ad);
        return;
    }
    // The function is captured by value, since the caller's may be gone by the time the main loop
    // drains. If the registered object has been destroyed by then, the event is dropped.
    main_loop().post([ad, object, raise] {
        if (object) raise(*ad);
    });
}

void SimulatedAdNetworks::raise_soon(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> raise) {
    raise_after(ad, 0.0, std::move(raise));
}

void SimulatedAdNetworks::raise_after(const std::shared_ptr<Ad>& ad, double delay_seconds,
                                      std::function<void(Ad&)> raise) {
    // Holds the ad strongly so that its event objects exist when the delay is over; emit still
    // drops the event if the ad was disposed meanwhile.
    network_of(*ad).after(delay_seconds, [this, ad, raise = std::move(raise)] { emit(ad, raise); });
}

// Searches from the back because new ads are appended. With two banners of the same name, the
// younger is found unless it is disposed or fails the test, and then the older gets its turn. The
// returned pointer keeps the ad alive after the caller unlocks.
std::shared_ptr<SimulatedAdNetworks::Ad> SimulatedAdNetworks::find_ad(std::string_view name,
                                                                       bool (*test)(const Ad&)) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        auto ad = it->lock();
        if (ad && !ad->disposed && ad->name == name && test(*ad)) return ad;
    }
    return nullptr;
}

}  // namespace av
