#pragma once
// libjpeg's error hook, shared by the JPEG decoder (Image) and encoder (ImageIO). Internal to
// the engine's image code; not for the game.
//
// libjpeg reports fatal errors through error_exit, which by default calls exit(); we jump back
// to the caller instead and keep the message for the log line. The caller does the setjmp on
// `jump` in the frame that calls into libjpeg.

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace eng::detail {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    // Clears this and sets the hooks; the result goes into the codec's `err` field.
    jpeg_error_mgr* install() {
        std::memset(this, 0, sizeof *this);
        jpeg_std_error(&mgr);
        mgr.error_exit = exitByJump;
        mgr.output_message = dropMessage;
        return &mgr;
    }

private:
    static void exitByJump(j_common_ptr cinfo) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        (*cinfo->err->format_message)(cinfo, err->message);
        std::longjmp(err->jump, 1);
    }
    // Corrupt-data warnings would otherwise go to stderr behind the log's back.
    static void dropMessage(j_common_ptr) {}
};

}  // namespace eng::detail
