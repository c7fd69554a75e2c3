/*
 * Encodes pictures and float sound into an MP4 file through FFmpeg. Open sets up the encoders,
 * their streams and the file header, and returns an encoder only when all of that worked. AddFrame
 * converts a picture to YUV, while AddSamples collects sound until EncodeAudioBlocks can fill
 * whole encoder frames. Both paths end in State::Send, which moves finished packets into the file.
 * Close drains the encoders and writes the trailer; the destructor calls it if the owner did not.
 */
#include "platform/media/Mp4Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace velmora::media {

namespace {

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg's free functions take the address of a pointer and null it; here that is the deleter's
// own copy of the pointer.
struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

} // namespace

// Holds what must live as long as the file. The smart pointers free the codecs, frames and packet,
// while the scaler and the format context are released by hand in the destructor.
struct Mp4Encoder::State {
  platform::RecorderSettings settings;
  AVFormatContext* format = nullptr;
  bool headerWritten = false;
  bool closed = false;

  CodecContext video;
  AVStream* videoStream = nullptr;
  Frame yuv;
  SwsContext* scale = nullptr;
  int scaleFromWidth = 0, scaleFromHeight = 0;
  std::int64_t lastVideoPts = -1;

  CodecContext audio;
  AVStream* audioStream = nullptr;
  Frame audioFrame;
  std::vector<std::vector<float>> pending; // planar samples waiting for a whole encoder frame
  std::int64_t nextAudioPts = -1;

  Packet packet{av_packet_alloc()};

  ~State() {
    sws_freeContext(scale);
    if (format) {
      // pb is still set here only if the file was opened and Close did not run, since avio_closep
      // nulls it.
      if (format->pb)
        avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Sends a frame (nullptr: flush) and writes every packet the encoder gives back.
  bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
    int result = avcodec_send_frame(codec, frame);
    // Flushing an encoder that was already flushed gives AVERROR_EOF, which is no error here.
    if (result < 0 && !(frame == nullptr && result == AVERROR_EOF)) {
      error = "encoder refused a frame: " + Describe(result);
      return false;
    }
    for (;;) {
      result = avcodec_receive_packet(codec, packet.get());
      // EAGAIN means the encoder wants more input, and EOF that a flush is complete. Either way
      // there is nothing more to write now.
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
        return true;
      if (result < 0) {
        error = "encoding failed: " + Describe(result);
        return false;
      }
      // The muxer may choose another time base for the stream when the header is written. If that
      // is 1/15360, pts 3 at 1/30 becomes 1536, the same 0.1 seconds.
      av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, so the same one can be
      // used in the next round.
      result = av_interleaved_write_frame(format, packet.get());
      if (result < 0) {
        error = "cannot write the video file: " + Describe(result);
        return false;
      }
    }
  }
};

Mp4Encoder::Mp4Encoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

Mp4Encoder::~Mp4Encoder() {
  if (state_ && state_->headerWritten && !state_->closed) {
    std::string ignored;
    Close(ignored);
  }
}

std::unique_ptr<Mp4Encoder> Mp4Encoder::Open(const std::filesystem::path& file,
                                             const platform::RecorderSettings& settings, std::string& error) {
  // The encoders' statistics are not for the application's users; errors come back as messages.
  av_log_set_level(AV_LOG_ERROR);
  auto state = std::make_unique<State>();
  state->settings = settings;
  // 4:2:0 needs even sides.
  state->settings.width &= ~1;
  // Clearing the lowest bit rounds down: 1081 becomes 1080. A side of 1 becomes 0 and is refused
  // by the check below, which is why the check comes after the rounding.
  state->settings.height &= ~1;
  const platform::RecorderSettings& s = state->settings;
  if (s.width < 2 || s.height < 2 || s.frameRate < 1) {
    error = "a recording needs a size and a frame rate";
    return nullptr;
  }
  int result = avformat_alloc_output_context2(&state->format, nullptr, "mp4", file.c_str());
  if (result < 0 || !state->format) {
    error = "cannot make an MP4 file: " + Describe(result);
    return nullptr;
  }

  const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
  if (!h264) {
    error = "no H.264 encoder (libx264) in libavcodec";
    return nullptr;
  }
  state->video.reset(avcodec_alloc_context3(h264));
  AVCodecContext* video = state->video.get();
  video->width = s.width;
  video->height = s.height;
  video->time_base = AVRational{1, s.frameRate};
  video->framerate = AVRational{s.frameRate, 1};
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  video->bit_rate = s.videoBitRate;
  // Counted in frames: an interval of 2 seconds at 30 frames per second gives 60. The lower bound
  // of 1 covers intervals that round to no frame at all.
  video->gop_size = std::max(1, static_cast<int>(std::lround(s.keyFrameInterval * s.frameRate)));
  // Without B-frames, packets leave the encoder in display order.
  video->max_b_frames = 0;
  // MP4 keeps the codec's parameter sets in the file header instead of in the stream. The flag
  // must be set before avcodec_open2, which then produces them as extradata.
  if (state->format->oformat->flags & AVFMT_GLOBALHEADER)
    video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(video->priv_data, "preset", "ultrafast", 0);
  // A key frame exactly every interval, not earlier at scene cuts.
  av_opt_set(video->priv_data, "x264-params", "scenecut=0", 0);
  if ((result = avcodec_open2(video, h264, nullptr)) < 0) {
    error = "cannot open the H.264 encoder: " + Describe(result);
    return nullptr;
  }
  state->videoStream = avformat_new_stream(state->format, nullptr);
  state->videoStream->time_base = video->time_base;
  state->videoStream->avg_frame_rate = video->framerate;
  // Copied after the encoder is open, so the stream also receives the extradata made there.
  avcodec_parameters_from_context(state->videoStream->codecpar, video);
  state->yuv.reset(av_frame_alloc());
  // av_frame_get_buffer works out the size of its allocation from these three fields, so they are
  // set first.
  state->yuv->format = video->pix_fmt;
  state->yuv->width = video->width;
  state->yuv->height = video->height;
  if (av_frame_get_buffer(state->yuv.get(), 0) < 0) {
    error = "out of memory for a video frame";
    return nullptr;
  }

  if (s.sampleRate > 0 && s.channels > 0) {
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) {
      error = "no AAC encoder in libavcodec";
      return nullptr;
    }
    state->audio.reset(avcodec_alloc_context3(aac));
    AVCodecContext* audio = state->audio.get();
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = s.sampleRate;
    av_channel_layout_default(&audio->ch_layout, s.channels);
    audio->bit_rate = 128000;
    audio->time_base = AVRational{1, s.sampleRate};
    if (state->format->oformat->flags & AVFMT_GLOBALHEADER)
      audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((result = avcodec_open2(audio, aac, nullptr)) < 0) {
      error = "cannot open the AAC encoder: " + Describe(result);
      return nullptr;
    }
    state->audioStream = avformat_new_stream(state->format, nullptr);
    state->audioStream->time_base = audio->time_base;
    avcodec_parameters_from_context(state->audioStream->codecpar, audio);
    state->audioFrame.reset(av_frame_alloc());
    state->audioFrame->format = audio->sample_fmt;
    state->audioFrame->sample_rate = audio->sample_rate;
    av_channel_layout_copy(&state->audioFrame->ch_layout, &audio->ch_layout);
    // The encoder states how many samples per channel it takes in each frame; 1024 stands in if it
    // gives no fixed size.
    state->audioFrame->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
    if (av_frame_get_buffer(state->audioFrame.get(), 0) < 0) {
      error = "out of memory for a sound frame";
      return nullptr;
    }
    // One list per channel. Without sound the outer vector stays empty and state->audio stays
    // null, which is what AddSamples and Close test.
    state->pending.resize(static_cast<std::size_t>(s.channels));
  }

  // The file is created only after both encoders have opened, so a missing or refused encoder
  // leaves no file behind.
  if ((result = avio_open(&state->format->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0) {
    error = "cannot write " + file.string() + ": " + Describe(result);
    return nullptr;
  }
  if ((result = avformat_write_header(state->format, nullptr)) < 0) {
    error = "cannot write the MP4 header: " + Describe(result);
    return nullptr;
  }
  state->headerWritten = true;
  return std::unique_ptr<Mp4Encoder>(new Mp4Encoder(std::move(state)));
}

bool Mp4Encoder::AddFrame(const platform::Picture& frame, double timestamp, std::string& error) {
  State& s = *state_;
  if (s.closed || frame.Empty())
    return true;
  // Rounds to the nearest slot. At 30 frames per second, 0.04 s gives 1.2 and so slot 1, and 0.045
  // s gives 1.35, slot 1 again, which is dropped below. A next frame at 0.1 s takes slot 3 and
  // slot 2 stays empty. The encoder thus gets strictly rising timestamps.
  const std::int64_t pts = std::max<std::int64_t>(0, std::llround(timestamp * s.settings.frameRate));
  if (pts <= s.lastVideoPts)
    return true; // that slot already has its frame
  // The scaler is tied to its source size, so it is rebuilt only when the incoming pictures change
  // size.
  if (!s.scale || s.scaleFromWidth != frame.width || s.scaleFromHeight != frame.height) {
    sws_freeContext(s.scale);
    s.scale = sws_getContext(frame.width, frame.height, AV_PIX_FMT_RGBA, s.settings.width, s.settings.height,
                             AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    s.scaleFromWidth = frame.width;
    s.scaleFromHeight = frame.height;
    if (!s.scale) {
      error = "cannot convert the picture for the video";
      return false;
    }
  }
  // The encoder may still hold a reference to the previous picture's buffer. This call switches to
  // a fresh buffer in that case, so the picture is not overwritten while in use.
  if (av_frame_make_writable(s.yuv.get()) < 0) {
    error = "video frame not writable";
    return false;
  }
  const std::uint8_t* source[1] = {frame.rgba.data()};
  const int stride[1] = {frame.width * 4};
  sws_scale(s.scale, source, stride, 0, frame.height, s.yuv->data, s.yuv->linesize);
  s.yuv->pts = pts;
  s.lastVideoPts = pts;
  ++framesWritten_;
  return s.Send(s.video.get(), s.videoStream, s.yuv.get(), error);
}

bool Mp4Encoder::AddSamples(const float* interleaved, std::size_t frames, double timestamp,
                            std::string& error) {
  State& s = *state_;
  if (s.closed || !s.audio || frames == 0)
    return true;
  // Only the first buffer's timestamp counts: 0.5 s at 48000 Hz starts the sound at sample 24000.
  // Later positions follow from the number of samples encoded.
  if (s.nextAudioPts < 0)
    s.nextAudioPts = std::max<std::int64_t>(0, std::llround(timestamp * s.settings.sampleRate));
  const std::size_t channels = s.pending.size();
  // Splits the interleaved input into one list per channel, as the planar sample format needs. The
  // input must hold frames times the settings' channel count of floats.
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < channels; ++c)
      s.pending[c].push_back(interleaved[f * channels + c]);
  return EncodeAudioBlocks(false, error);
}

// Encodes the pending sound in blocks of the encoder's frame size. With blocks of 1024 and 2500
// samples pending, two blocks go out and 452 samples wait; a flush sends those followed by 572
// zeros. It needs the audio frame, so callers check first that there is sound. The channel lists
// grow and shrink together, so the first one's length speaks for all.
bool Mp4Encoder::EncodeAudioBlocks(bool flush, std::string& error) {
  State& s = *state_;
  const auto block = static_cast<std::size_t>(s.audioFrame->nb_samples);
  while (!s.pending.empty() && (s.pending[0].size() >= block || (flush && !s.pending[0].empty()))) {
    if (av_frame_make_writable(s.audioFrame.get()) < 0) {
      error = "sound frame not writable";
      return false;
    }
    const std::size_t take = std::min(block, s.pending[0].size());
    for (std::size_t c = 0; c < s.pending.size(); ++c) {
      auto* plane = reinterpret_cast<float*>(s.audioFrame->data[c]);
      std::copy_n(s.pending[c].begin(), take, plane);
      std::fill(plane + take, plane + block, 0.0f);
      s.pending[c].erase(s.pending[c].begin(), s.pending[c].begin() + static_cast<std::ptrdiff_t>(take));
    }
    s.audioFrame->pts = s.nextAudioPts;
    s.nextAudioPts += static_cast<std::int64_t>(block);
    if (!s.Send(s.audio.get(), s.audioStream, s.audioFrame.get(), error))
      return false;
  }
  return true;
}

bool Mp4Encoder::Close(std::string& error) {
  State& s = *state_;
  if (s.closed)
    return true;
  // Set before any work, so the destructor does not run Close again after a failure, and frames or
  // samples added later are ignored.
  s.closed = true;
  bool ok = s.Send(s.video.get(), s.videoStream, nullptr, error);
  // The partial last block has to go in before the null frame, since an encoder takes no more
  // input once its flush has begun.
  if (ok && s.audio)
    ok = EncodeAudioBlocks(true, error) && s.Send(s.audio.get(), s.audioStream, nullptr, error);
  // The trailer is attempted even when flushing failed, but its error is reported only if there
  // was none before.
  const int result = av_write_trailer(s.format);
  if (ok && result < 0) {
    error = "cannot finish the video file: " + Describe(result);
    ok = false;
  }
  // Nulls pb as well, so State's destructor does not close the file a second time.
  avio_closep(&s.format->pb);
  return ok;
}

} // namespace velmora::media
