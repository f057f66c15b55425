#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

namespace platform {
namespace {

struct Request {
    std::string url;
    bool post = false;
    std::vector<HttpHeader> headers;
    std::string body;
    std::function<void(HttpAnswer)> done;
};

// One running transfer; the easy handle points into it, so it never moves.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

void Deliver(const std::function<void(HttpAnswer)>& done, HttpAnswer answer) {
    if (!done) return;
    // A caller's exception must not take the worker, and every later request, down with it.
    try {
        done(std::move(answer));
    } catch (...) {
    }
}

HttpAnswer Failure(std::string error) {
    HttpAnswer answer;
    answer.error = std::move(error);
    return answer;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer.answer.size() + n > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0;  // anything but n stops the transfer
    }
    transfer.answer.append(data, n);
    return n;
}

std::string Detail(const Transfer& transfer, CURLcode code) {
    return transfer.errorText[0] != '\0' ? std::string(transfer.errorText)
                                         : std::string(curl_easy_strerror(code));
}

HttpAnswer Outcome(Transfer& transfer, CURLcode code) {
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return Failure(std::string(kHttpTooLarge) + ": more than " +
                       std::to_string(transfer.maxBody) + " bytes");
    }
    switch (code) {
        case CURLE_OK: {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            HttpAnswer answer;
            answer.status = static_cast<int>(status);
            answer.body = std::move(transfer.answer);
            return answer;
        }
        case CURLE_OPERATION_TIMEDOUT:
            return Failure(std::string(kHttpTimedOut) + ": " + Detail(transfer, code));
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return Failure(std::string(kHttpCertificate) + ": " + Detail(transfer, code));
        default:
            return Failure(std::string(kHttpTransport) + ": " + Detail(transfer, code));
    }
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Worker {
    explicit Worker(const CurlHttpOptions& given) : options(given) {
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Queue(Request request) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(std::move(request));
        }
        curl_multi_wakeup(multi);
    }

    // A request that cannot start fails here, on the worker, like every other answer.
    void Start(Request request) {
        const bool https = StartsWithNoCase(request.url, "https://");
        const bool plain = StartsWithNoCase(request.url, "http://");
        if (!https && !(plain && options.allowPlainHttpForTests)) {
            Deliver(request.done, Failure(kHttpPlainRefused));
            return;
        }
        for (const HttpHeader& header : request.headers) {
            if (header.name.empty() || HoldsLineBreak(header.name) ||
                HoldsLineBreak(header.value) || header.name.find(':') != std::string::npos) {
                Deliver(request.done,
                        Failure(std::string(kHttpTransport) + ": a request header is malformed"));
                return;
            }
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->maxBody = options.maxBodyBytes;
        transfer->easy = curl_easy_init();
        if (!transfer->easy) {
            Deliver(transfer->request.done,
                    Failure(std::string(kHttpTransport) + ": cannot make a request"));
            return;
        }
        Configure(*transfer);
        if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            Deliver(transfer->request.done,
                    Failure(std::string(kHttpTransport) + ": cannot start the request"));
            return;
        }
        active.push_back(std::move(transfer));
    }

    void Configure(Transfer& t) {
        CURL* easy = t.easy;
        const Request& r = t.request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR,
                         options.allowPlainHttpForTests ? "http,https" : "https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.post ? 0L : 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "linkfall");
        for (const HttpHeader& header : r.headers) {
            t.headers = curl_slist_append(t.headers, (header.name + ": " + header.value).c_str());
        }
        if (r.post) {
            // Without this the library waits for a "100 Continue" before larger bodies.
            t.headers = curl_slist_append(t.headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        if (t.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    }

    void FinishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) {
                return t->easy == message->easy_handle;
            });
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*it);
            active.erase(it);
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, transfer->easy);
            Deliver(transfer->request.done, Outcome(*transfer, code));
        }
    }

    void Run() {
        for (;;) {
            std::deque<Request> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                while (!queue.empty() && active.size() + fresh.size() < options.maxParallel) {
                    fresh.push_back(std::move(queue.front()));
                    queue.pop_front();
                }
            }
            for (Request& request : fresh) Start(std::move(request));
            int running = 0;
            curl_multi_perform(multi, &running);
            FinishDone();
            // Wakes early for a new request, for the stop, or when a transfer needs attention.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (std::unique_ptr<Transfer>& transfer : active) {
            curl_multi_remove_handle(multi, transfer->easy);
            Deliver(transfer->request.done, Failure(kHttpCancelled));
        }
        active.clear();
        std::deque<Request> waiting;
        {
            std::lock_guard<std::mutex> lock(mutex);
            waiting.swap(queue);
        }
        for (const Request& request : waiting) Deliver(request.done, Failure(kHttpCancelled));
    }

    const CurlHttpOptions options;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<Request> queue;                      // guarded by mutex
    bool stopping = false;                          // guarded by mutex
    std::vector<std::unique_ptr<Transfer>> active;  // the worker's own
    std::thread thread;
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : m_Options(std::move(options)) {
    InitCurlOnce();
    m_Options.maxParallel = std::max<std::size_t>(1, m_Options.maxParallel);
    m_Worker = std::make_unique<Worker>(m_Options);
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Get(const std::string& url, std::function<void(HttpAnswer)> done) {
    Request request;
    request.url = url;
    request.done = std::move(done);
    m_Worker->Queue(std::move(request));
}

void CurlHttpClient::Post(const std::string& url, std::vector<HttpHeader> headers, std::string body,
                          std::function<void(HttpAnswer)> done) {
    Request request;
    request.url = url;
    request.post = true;
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.done = std::move(done);
    m_Worker->Queue(std::move(request));
}

HttpAnswer CurlHttpClient::PostAndWait(const std::string& url, std::vector<HttpHeader> headers,
                                       std::string body) {
    auto promise = std::make_shared<std::promise<HttpAnswer>>();
    std::future<HttpAnswer> answer = promise->get_future();
    Post(url, std::move(headers), std::move(body),
         [promise](HttpAnswer a) { promise->set_value(std::move(a)); });
    return answer.get();
}

}  // namespace platform
