#pragma once
// The game binary driven line by line over pipes: a test sends script commands on standard
// input and reads what each prints, so it can react to the board as a player would.

#include <string>
#include <vector>

namespace linkfall::testing {

class InteractiveBinary {
public:
    /// `extraEnv` ("NAME=value" each) is added to this process's environment for the child.
    InteractiveBinary(const std::string& binary, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv = {});
    ~InteractiveBinary();
    InteractiveBinary(const InteractiveBinary&) = delete;
    InteractiveBinary& operator=(const InteractiveBinary&) = delete;

    bool Started() const { return m_Pid > 0; }
    /// Sends one script line.
    void Send(const std::string& line);
    /// The next line the game prints, or empty at the end of its output.
    std::string ReadLine();
    /// Closes its input and waits; the exit code, or -1.
    int Finish();
    /// The child's process id (for signals), or -1.
    int Pid() const { return m_Pid; }
    /// Waits at most `seconds` for it to end with its input still open; the exit code, or -1
    /// when it did not exit normally or is still running (then it is left running).
    int WaitExit(double seconds);

private:
    int m_Pid = -1;
    int m_In = -1;   // our end of its standard input
    int m_Out = -1;  // our end of its standard output
    std::string m_Buffer;
};

}  // namespace linkfall::testing
