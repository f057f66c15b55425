/*
 * Runs the store's review in two asynchronous steps, request then launch, and falls back to the
 * store page when a step fails. The creator lets go of the flow at once, so the shared pointer in
 * each callback keeps it alive. Answers are posted to the main thread, where a stage check admits
 * one per step, and every path ends in `Finish`. A separate helper makes the request step alone
 * for a caller that keeps the handle.
 */
#include "services/support/rating_flow.h"

#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"

namespace linkfall {
namespace {

using platform::IStoreReview;

void LogRequestError(const std::string& error) {
    engine::Log::Error("request review info error:" + error);
}

class RatingFlow : public std::enable_shared_from_this<RatingFlow> {
public:
    RatingFlow(std::unique_ptr<IStoreReview> review, std::string storePage, OpenUrlAction openUrl)
        : m_Review(std::move(review)),
          m_StorePage(std::move(storePage)),
          m_OpenUrl(std::move(openUrl)) {}

    void Start() {
        if (!m_Review) {
            LogRequestError("NoReviewService");
            return Finish(true);
        }
        m_Stage = Stage::Requesting;
        // The flow owns the client and the client may hold this callback, which holds the flow;
        // `Finish` breaks that ring by giving up the client.
        auto self = shared_from_this();
        m_Review->RequestReviewFlow([self](const IStoreReview::Handle* handle, std::string error) {
            // The handle is only good for the call; the copy goes to the main thread.
            std::optional<IStoreReview::Handle> copy;
            if (handle) copy = *handle;
            engine::MainThreadDispatcher::Instance().Post(
                [self, copy, error = std::move(error)] { self->OnRequested(copy, error); });
        });
    }

private:
    // Moves forward only: a second answer to the request finds `Launching` or `Done` and is
    // dropped.
    enum class Stage { Idle, Requesting, Launching, Done };

    void OnRequested(const std::optional<IStoreReview::Handle>& handle, const std::string& error) {
        if (m_Stage != Stage::Requesting) return;
        if (!error.empty() || !handle) {
            LogRequestError(error.empty() ? "NoHandle" : error);
            return Finish(true);
        }
        // Set before the call, so that an answer arriving at once finds the stage `OnLaunched`
        // accepts.
        m_Stage = Stage::Launching;
        auto self = shared_from_this();
        m_Review->LaunchReviewFlow(*handle, [self](std::string launchError) {
            engine::MainThreadDispatcher::Instance().Post(
                [self, launchError = std::move(launchError)] { self->OnLaunched(launchError); });
        });
    }

    void OnLaunched(const std::string& error) {
        if (m_Stage != Stage::Launching) return;
        if (!error.empty()) engine::Log::Error("launch review error:" + error);
        Finish(!error.empty());
    }

    void Finish(bool openStorePage) {
        m_Stage = Stage::Done;
        // An empty `m_OpenUrl` counts as a page that did not open, since calling an empty
        // `std::function` throws.
        if (openStorePage && !(m_OpenUrl && m_OpenUrl(m_StorePage))) {
            engine::Log::Warning("The store page could not be opened: " + m_StorePage);
        }
        // The client may be inside the call that answered; it goes at the next drain, on the
        // main thread, once that call has returned.
        std::shared_ptr<IStoreReview> client(std::move(m_Review));
        // The lambda only holds the client; without it the client would be destroyed as this
        // method returns.
        if (client) engine::MainThreadDispatcher::Instance().PostLater([client] {});
    }

    std::unique_ptr<IStoreReview> m_Review;
    std::string m_StorePage;
    OpenUrlAction m_OpenUrl;
    Stage m_Stage = Stage::Idle;
};

}  // namespace

void RunRatingFlow(std::unique_ptr<IStoreReview> review, std::string storePageUrl,
                   OpenUrlAction openUrl) {
    std::make_shared<RatingFlow>(std::move(review), std::move(storePageUrl), std::move(openUrl))
        ->Start();
}

void RequestReviewInfo(IStoreReview& review, std::function<void(IStoreReview::Handle)> keep) {
    review.RequestReviewFlow(
        [keep = std::move(keep)](const IStoreReview::Handle* handle, std::string error) {
            std::optional<IStoreReview::Handle> copy;
            if (handle) copy = *handle;
            engine::MainThreadDispatcher::Instance().Post([keep, copy, error = std::move(error)] {
                // An error wins even when a handle came with it, and an empty `keep` just drops
                // the handle.
                if (!error.empty() || !copy) {
                    LogRequestError(error.empty() ? "NoHandle" : error);
                } else if (keep) {
                    keep(*copy);
                }
            });
        });
}

}  // namespace linkfall
