#pragma once

enum class Param;

/** Follows one or more parameters. Always called on the message thread. */
class ZOR_ParameterListener
{
public:
    virtual ~ZOR_ParameterListener() = default;

    /** `isChange` is false when the parameter only repeats its present value for a listener that is new. */
    virtual void parameterChanged(Param index, bool isChange, float normalisedValue, float realValue) = 0;
};
