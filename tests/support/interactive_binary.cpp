/*
 * Starts a child process with two pipes as its standard input and output, then exchanges
 * newline-ended text with it. The constructor spawns it, Send and ReadLine talk to it, and Finish
 * or WaitExit collects its exit code. A process id above zero means the child has not been
 * collected yet, and both collectors reset it to -1 so that it is never waited for or killed
 * twice.
 */
#include "support/interactive_binary.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/run_binary.h"

extern char** environ;

namespace linkfall::testing {

InteractiveBinary::InteractiveBinary(const std::string& binary,
                                     const std::vector<std::string>& args,
                                     const std::vector<std::string>& extraEnv) {
    int toChild[2];
    int fromChild[2];
    // On a pipe failure the members keep their -1, so Started is false, Send does nothing and
    // ReadLine returns an empty string.
    if (pipe(toChild) != 0) return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child must not keep its own copy of the write end, or it would never see the end of its
    // input when Finish closes ours.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The pointer arrays only borrow their text, so these strings must stay alive and unchanged
    // until the spawn call returns.
    std::vector<std::string> envStorage = ChildEnvironment(extraEnv);
    std::vector<char*> env;
    for (std::string& entry : envStorage) env.push_back(entry.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), env.data()) == 0)
        m_Pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the child's output end closed, ReadLine sees the end of output once the
    // child exits, instead of blocking forever.
    close(toChild[0]);
    close(fromChild[1]);
    m_In = toChild[1];
    m_Out = fromChild[0];
    // A game that stopped reading must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

InteractiveBinary::~InteractiveBinary() {
    if (m_Pid > 0) {
        // Killing first keeps the blocking wait in Finish from hanging on a child that is still
        // running.
        kill(m_Pid, SIGKILL);
        Finish();
    }
}

void InteractiveBinary::Send(const std::string& line) {
    if (m_In < 0) return;
    std::string text = line + "\n";
    const char* data = text.data();
    std::size_t left = text.size();
    // A pipe may take only part of the text, so the loop carries on from the first unwritten byte.
    while (left > 0) {
        ssize_t written = write(m_In, data, left);
        if (written <= 0) return;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

std::string InteractiveBinary::ReadLine() {
    while (true) {
        // One read can bring several lines or half of one. With "ab\ncd" buffered, this returns
        // "ab" and keeps "cd" for the next call.
        std::size_t end = m_Buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_Buffer.substr(0, end);
            m_Buffer.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        ssize_t got = m_Out >= 0 ? read(m_Out, chunk, sizeof chunk) : 0;
        if (got <= 0) {
            std::string rest;
            rest.swap(m_Buffer);
            return rest;
        }
        m_Buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

int InteractiveBinary::WaitExit(double seconds) {
    if (m_Pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(m_Pid, &status, WNOHANG) == 0) {
        // On timeout the process id is kept, so a later Finish or the destructor can still collect
        // the child.
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int InteractiveBinary::Finish() {
    // Closing the input comes before the wait, because a child that reads until the end of its
    // input would otherwise never exit.
    if (m_In >= 0) close(m_In);
    m_In = -1;
    int code = -1;
    if (m_Pid > 0) {
        int status = 0;
        waitpid(m_Pid, &status, 0);
        if (WIFEXITED(status)) code = WEXITSTATUS(status);
        m_Pid = -1;
    }
    if (m_Out >= 0) close(m_Out);
    m_Out = -1;
    return code;
}

}  // namespace linkfall::testing
