/*
 * Plays a video file by pulling frames from FFmpeg on demand, with no thread of its own. SetSource
 * opens the file, picks its video stream and decodes the first picture. After that Advance moves
 * the play time and CatchUp asks Decoder::Next for frames until the one held is no longer older
 * than that time. Decoder owns the FFmpeg objects and frees them together, so dropping decoder_
 * closes the file.
 */
#include "platform/media/FfmpegVideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace velmora::media {

struct FfmpegVideoPlayer::Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scale = nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  int stream = -1;
  double timeBase = 0.0;
  bool ended = false;

  ~Decoder() {
    sws_freeContext(scale);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  // The next decoded frame into `out` with its time; false at the end of the stream.
  bool Next(platform::Picture& out, double& time) {
    for (;;) {
      // The decoder is asked for a frame before it is fed, because one packet may yield no frame
      // or several. Packets are read only when it has nothing ready.
      const int received = avcodec_receive_frame(codec, frame);
      if (received == 0) {
        out.width = frame->width;
        out.height = frame->height;
        // The scaler's vector code may write a little past the last row.
        out.rgba.resize(out.Bytes() + 64);
        // Reuses the context while size and pixel format stay the same and rebuilds it when the
        // stream changes them midway.
        scale = sws_getCachedContext(scale, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                     AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        std::uint8_t* planes[1] = {out.rgba.data()};
        const int stride[1] = {frame->width * 4};
        sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, stride);
        const std::int64_t pts =
            frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
        // Timestamps count in the stream's time base: with 1/12800, a pts of 512 becomes 0.04
        // seconds.
        time = static_cast<double>(pts) * timeBase;
        av_frame_unref(frame);
        return true;
      }
      if (received == AVERROR_EOF || ended)
        return false;
      if (av_read_frame(format, packet) < 0) {
        ended = true;
        // A null packet starts draining: the decoder hands out the frames it still holds, then
        // reports the end.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream)
        avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
  }

  void Rewind() {
    av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
    // Drops frames from before the seek and ends draining; without this the decoder would go on
    // reporting the end of the stream.
    avcodec_flush_buffers(codec);
    ended = false;
  }
};

// Defaulted here rather than in the header, because unique_ptr needs the complete Decoder to
// destroy it.
FfmpegVideoPlayer::FfmpegVideoPlayer() = default;
FfmpegVideoPlayer::~FfmpegVideoPlayer() = default;

bool FfmpegVideoPlayer::SetSource(const std::string& file, std::string& error) {
  decoder_.reset();
  frame_ = {};
  frameTime_ = -1.0;
  time_ = 0.0;
  auto decoder = std::make_unique<Decoder>();
  if (avformat_open_input(&decoder->format, file.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(decoder->format, nullptr) < 0) {
    error = "cannot open the video " + file;
    return false;
  }
  const AVCodec* codec = nullptr;
  decoder->stream = av_find_best_stream(decoder->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (decoder->stream < 0 || !codec) {
    error = file + " has no video to show";
    return false;
  }
  AVStream* stream = decoder->format->streams[decoder->stream];
  decoder->codec = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(decoder->codec, stream->codecpar);
  if (avcodec_open2(decoder->codec, codec, nullptr) < 0) {
    error = "cannot decode the video " + file;
    return false;
  }
  decoder->timeBase = av_q2d(stream->time_base);
  // Stored only once everything is open, so after a failed SetSource there is no decoder, Advance
  // returns false and Duration is 0.
  decoder_ = std::move(decoder);
  CatchUp();
  return true;
}

double FfmpegVideoPlayer::Duration() const {
  if (!decoder_ || decoder_->format->duration <= 0)
    return 0.0;
  return static_cast<double>(decoder_->format->duration) / AV_TIME_BASE;
}

bool FfmpegVideoPlayer::Advance(double seconds) {
  if (!decoder_ || !playing_ || seconds <= 0.0)
    return false;
  time_ += seconds;
  const double duration = Duration();
  if (duration > 0.0 && time_ >= duration) {
    if (!loop_) {
      time_ = duration;
      playing_ = false;
      return CatchUp();
    }
    time_ = 0.0;
    decoder_->Rewind();
    // Marks that no frame is held, so CatchUp decodes the first one again although time_ is 0.
    frameTime_ = -1.0;
  }
  return CatchUp();
}

bool FfmpegVideoPlayer::CatchUp() {
  bool changed = false;
  // Decode while the frame shown is older than the play time (the first frame always).
  while (frameTime_ < 0.0 || frameTime_ + 1e-9 < time_) {
    platform::Picture next;
    double nextTime = 0.0;
    if (!decoder_->Next(next, nextTime))
      break;
    // With frames at 0, 0.04 and 0.08 and a play time of 0.05, the loop passes 0.04 and stops here
    // with 0.08. Further calls decode nothing until the play time passes 0.08.
    if (frameTime_ >= 0.0 && nextTime > time_ + 1e-9) {
      // The next frame belongs to a later time: keep it for then.
      frame_ = std::move(next);
      frameTime_ = nextTime;
      return true;
    }
    frame_ = std::move(next);
    frameTime_ = nextTime;
    changed = true;
  }
  return changed;
}

} // namespace velmora::media
