/* Preloaded into the program where the kernel has no MIDI sequencer. It offers one input port, "Test keys" (20-0),
   whose three-byte messages come from the FIFO that QUARVO_TEST_MIDI_FIFO names. Everything above these calls, from
   ALSA's event decoder on, is the real thing. */

#include <alsa/asoundlib.h>

/* snd_seq_client_id answers with the number after this one, 21, so the source and the program
   differ. */
enum { kClient = 20 };

/* Negative until the first open. Its address serves as the handle, which no function here reads
   through. */
static int fifo = -1;
/* Each input call overwrites this one event, so a caller must be done with it before asking for
   the next. */
static snd_seq_event_t event;

int snd_seq_open(snd_seq_t** handle, const char* name, int streams, int mode)
{
    /* Opened for reading and writing, the FIFO does not wait for a writer on Linux, and it never
       reports an end of file when a test closes its side. */
    if (fifo < 0)
        fifo = open(getenv("QUARVO_TEST_MIDI_FIFO"), O_RDWR | O_CLOEXEC);
    *handle = (snd_seq_t*)&fifo;
    return 0;
}

/* Succeeds on every call, so a caller has to stop by the client count of 1 and not wait for an
   error. */
int snd_seq_query_next_client(snd_seq_t* handle, snd_seq_client_info_t* info)
{
    snd_seq_client_info_set_client(info, kClient);
    return 0;
}

int snd_seq_query_next_port(snd_seq_t* handle, snd_seq_port_info_t* info)
{
    snd_seq_port_info_set_port(info, 0);
    snd_seq_port_info_set_name(info, "Test keys");
    snd_seq_port_info_set_capability(info, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
    return 0;
}

int snd_seq_poll_descriptors(snd_seq_t* handle, struct pollfd* descriptors, unsigned space, short events)
{
    *descriptors = (struct pollfd){.fd = fifo, .events = POLLIN};
    return 1;
}

int snd_seq_event_input(snd_seq_t* handle, snd_seq_event_t** result)
{
    unsigned char bytes[3];
    /* Blocks while the FIFO is empty, as the descriptor lacks O_NONBLOCK, so the caller has to
       poll first. */
    if (read(fifo, bytes, sizeof bytes) != sizeof bytes)
        return -EAGAIN;

    snd_midi_event_t* encoder;
    snd_midi_event_new(sizeof bytes, &encoder);
    snd_midi_event_encode(encoder, bytes, sizeof bytes, &event);
    snd_midi_event_free(encoder);
    *result = &event;
    return 1;
}

int snd_seq_system_info_get_cur_clients(const snd_seq_system_info_t* info) { return 1; }
int snd_seq_client_info_get_num_ports(const snd_seq_client_info_t* info) { return 1; }
int snd_seq_poll_descriptors_count(snd_seq_t* handle, short events) { return 1; }
int snd_seq_client_id(snd_seq_t* handle) { return kClient + 1; }
int snd_seq_close(snd_seq_t* handle) { return 0; }
int snd_seq_nonblock(snd_seq_t* handle, int on) { return 0; }
int snd_seq_set_client_name(snd_seq_t* handle, const char* name) { return 0; }
int snd_seq_system_info(snd_seq_t* handle, snd_seq_system_info_t* info) { return 0; }
int snd_seq_create_simple_port(snd_seq_t* handle, const char* name, unsigned caps, unsigned type) { return 0; }
int snd_seq_delete_simple_port(snd_seq_t* handle, int port) { return 0; }
int snd_seq_connect_from(snd_seq_t* handle, int port, int client, int sourcePort) { return 0; }
/* Zero sends a draining caller back to poll, which returns at once if more bytes wait. */
int snd_seq_event_input_pending(snd_seq_t* handle, int fetch) { return 0; }
