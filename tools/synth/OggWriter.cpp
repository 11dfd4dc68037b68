/*
 * Feeds the samples to libvorbis in chunks and appends the finished Ogg pages to a string. Data
 * moves from analysis buffer to block, from block to packet and from packet to page, and the
 * nested loops drain what is ready before more input goes in.
 */
#include "tools/synth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace synth {

// right must be at least as long as left, whose size alone drives the loop. Pages are appended to
// out without clearing it.
bool OggWriter::encode(const std::vector<float>& left, const std::vector<float>& right, double quality,
                       const std::string& title, std::string& out, std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, 44100, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused quality " + std::to_string(quality);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ENCODER", "mossbrook synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the bake byte-for-byte reproducible.
    ogg_stream_init(&os, 0x4d6f7373);
    ogg_page og;
    ogg_packet op;
    auto writePage = [&]() {
        out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
        out.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
    };
    {
        // The three header packets are flushed onto pages of their own, because Vorbis requires
        // audio to begin on a fresh page.
        ogg_packet header, comm, code;
        vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comm);
        ogg_stream_packetin(&os, &code);
        while (ogg_stream_flush(&os, &og) != 0) writePage();
    }
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // For 10000 samples n runs 4096, 4096, 1808 and then 0; writing that 0 tells the encoder
        // the input has ended.
        const size_t n = std::min(chunk, left.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = left[pos + i];
                buf[1][i] = right[pos + i];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // pageout hands over a page only once enough data has gathered or the stream ends,
                // so a packet often yields none.
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    writePage();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0) {
            // Everything is flushed once the end-of-stream page has been written.
            while (ogg_stream_flush(&os, &og) != 0) writePage();
            eos = true;
        }
    }
    // Cleared from the dependent to the independent: the block belongs to the dsp state, which
    // refers to vi, so vi goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

} // namespace synth
