#pragma once
// A small stand-in for the run-time's RS-232 library: ports opened by number,
// each on the serial link that the resource table names for "COMn" (as the
// resource "ASRLn::INSTR").
#include <string>

namespace rs232 {

constexpr int kNoError = 0;
constexpr int kInvalidPort = -2;
constexpr int kPortNotOpen = -3;
constexpr int kCannotOpenPort = -6;
constexpr int kBadParameter = -7;
constexpr int kWriteTimeout = -99;

// deviceName "COMn" (any case) selects ASRLn; an empty name takes the port
// number. parity 0 none, 1 odd, 2 even; stopBits 1 or 2.
int OpenComConfig(int port, const std::string& deviceName, long baudRate, int parity, int dataBits, int stopBits,
                  int inputQueueSize, int outputQueueSize);
int SetCTSMode(int port, int mode);  // 1 switches the RTS/CTS handshake on
// Bytes written, or a negative code.
int ComWrt(int port, const char* buffer, int count);
int CloseCom(int port);

}  // namespace rs232
