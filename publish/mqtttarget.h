#pragma once

#include <QString>

#include <optional>

// Where to publish, from a URL such as
// mqtts://user:secret@broker.lab:8883/lab/bench3?qos=1:
// mqtt:// (port 1883) or mqtts:// (TLS, port 8883), the user and password
// (percent-encoded where needed), the host, the port, and the topic prefix.
// Query items: qos (0, 1 or 2; 0 when not given) and cafile (a PEM file of
// the certificate authorities to trust instead of the system's).
struct MqttTarget
{
    // An MQTT topic's length in bytes, at most.
    static constexpr int maxTopicBytes = 65535;

    QString host;
    int port = 1883;
    bool tls = false;
    QString user;
    QString password;
    // Without slashes at either end; may be empty.
    QString topicPrefix;
    int qos = 0;
    QString caFile;

    // "<prefix>/<instrument>", or the instrument alone without a prefix.
    QString topicFor(const QString &instrument) const;
    // The URL without user and password, for messages.
    QString displayText() const;
    // False, with `error` set, when the topic for `instrument` is longer
    // than MQTT allows (the broker would refuse every message).
    bool fitsTopic(const QString &instrument, QString *error) const;

    // Nothing, with `error` set, for a URL that is not one of the above.
    static std::optional<MqttTarget> parse(const QString &url, QString *error);
    // Reads the user (first line) and password (second line) from `path`
    // into `target`. False, with `error` set, when the file cannot be read
    // or names no user.
    static bool readCredentials(const QString &path, MqttTarget &target, QString *error);
};
